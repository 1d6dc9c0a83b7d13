/*
 * Turns delimited text into a JSON array with an object for each row after the first.
 * convertDelimitedToJson() opens a TableBuilder with the first row and feeds it the others as they
 * are read. Text without rows gives an empty array, as does a header row alone.
 */
#include "tembra/engine/util/conversion/Tables.h"

#include <optional>
#include <unordered_map>
#include <utility>

#include "delimited/Rows.h"
#include "text/Unicode.h"

namespace tembra::engine::conversion {

Row sanitizeHeaders(Row headers) {
  std::unordered_map<std::string, int> uses;
  for (std::size_t column = 0; column < headers.size(); ++column) {
    std::string name(text::trim(headers[column]));
    if (text::is_blank(name)) name = "column" + std::to_string(column + 1);
    headers[column] = name;
    // A made-up name may be taken too, hence the loop: in id, id_2, id the last one tries id_2,
    // finds it used and becomes id_3.
    while (!uses.try_emplace(headers[column], 1).second) {
      headers[column] = name + '_' + std::to_string(++uses[name]);
    }
  }
  return headers;
}

TableBuilder::TableBuilder(json::Builder& builder, json::Budget& budget, Row headers)
    : builder_(builder), budget_(budget), headers_(sanitizeHeaders(std::move(headers))) {}

void TableBuilder::addRow(const Row& cells) {
  if (cells.size() > headers_.size()) {
    headers_.resize(cells.size());
    // The old names are already distinct and come first, so they stay as they are; a new third
    // column becomes column3.
    headers_ = sanitizeHeaders(std::move(headers_));
  }
  std::vector<json::Member> members;
  members.reserve(cells.size());
  for (const std::string& cell : cells) {
    const std::string& name = headers_[members.size()];
    budget_.spend(name.size() + cell.size());
    members.push_back({name, builder_.string(cell)});
  }
  budget_.spend(0);
  rows_.push_back(builder_.object(members));
}

json::Tree convertDelimitedToJson(std::string_view text, char delimiter) {
  json::Builder builder;
  json::Budget budget;
  std::optional<TableBuilder> table;
  delimited::read_rows(text, delimiter, [&](const Row& row) {
    if (table) {
      table->addRow(row);
    } else {
      table.emplace(builder, budget, row);
    }
  });
  return builder.finish(table ? table->finish() : builder.array({}));
}

}  // namespace tembra::engine::conversion
