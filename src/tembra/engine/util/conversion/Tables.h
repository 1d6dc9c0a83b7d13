#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "json/Budget.h"
#include "json/Builder.h"

namespace tembra::engine::conversion {

using Row = std::vector<std::string>;

/// Makes the names distinct: a blank one is "column3" after its place, a second "id" is "id_2".
Row sanitizeHeaders(Row headers);

/// Makes a table's array, with an object of texts for each row. A cell beyond the headers counts as
/// under a blank one.
class TableBuilder {
 public:
  TableBuilder(json::Builder& builder, json::Budget& budget, Row headers);

  void addRow(const Row& cells);
  json::Value finish() { return builder_.array(rows_); }

 private:
  json::Builder& builder_;
  json::Budget& budget_;
  Row headers_;
  std::vector<json::Value> rows_;
};

/// The first row holds the headers.
json::Tree convertDelimitedToJson(std::string_view text, char delimiter);

}  // namespace tembra::engine::conversion
