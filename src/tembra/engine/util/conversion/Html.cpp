/*
 * Parses the page, picks the tables asked for and lays each one out on a grid, where spanning
 * cells repeat their text so that the rows line up by column. The header row, when there is one,
 * goes through the same grid first, so its row spans reach into the data rows. The rows then pass
 * to a table builder. All tables share one JSON builder and the same two budgets, while each has a
 * grid of its own.
 */
#include "tembra/engine/util/conversion/Html.h"

#include <algorithm>
#include <charconv>
#include <span>
#include <vector>

#include "htmltree/Tree.h"
#include "tembra/engine/util/conversion/Tables.h"

namespace tembra::engine::conversion {
namespace {

using htmltree::Element;
using Elements = std::vector<const Element*>;

// As the HTML standard limits them.
constexpr int kMaxColumnSpan = 1000;
constexpr int kMaxRowSpan = 65534;

bool is_cell(const Element& element) { return element.tag() == "td" || element.tag() == "th"; }

// A missing or unreadable number leaves the 1 in place, as does one too large for an int. "0" is
// raised to 1, and a colspan of "5000" is cut to 1000.
int span_of(const Element& cell, std::string_view attribute, int maximum) {
  const std::string_view digits = cell.attribute(attribute);
  int span = 1;
  std::from_chars(digits.data(), digits.data() + digits.size(), span);
  return std::clamp(span, 1, maximum);
}

/// Lays out one row after the other, with a cell's text in each place that the cell spans.
class Grid {
 public:
  explicit Grid(json::Budget& budget) : budget_(budget) {}

  // Depends on the rows laid out before, so they must come in order. With A spanning two rows
  // beside B, and C alone below, the rows are [A, B] and [A, C]: C skips the place that A still
  // holds.
  Row layOut(const Element& row) {
    std::size_t column = 0;
    for (const Element& cell : row.children()) {
      if (!is_cell(cell)) continue;
      while (column < places_.size() && places_[column].rowsLeft > 0) ++column;
      const Place place{cell.text(), span_of(cell, "rowspan", kMaxRowSpan)};
      for (int span = span_of(cell, "colspan", kMaxColumnSpan); span > 0; --span) {
        budget_.spend(0);
        if (column == places_.size()) places_.emplace_back();
        places_[column++] = place;
      }
    }
    return takeRow();
  }

 private:
  struct Place {
    std::string_view text;
    // Includes the row being laid out until takeRow() counts it off.
    int rowsLeft = 0;
  };

  Row takeRow() {
    Row cells;
    for (Place& place : places_) {
      budget_.spend(place.text.size());
      cells.emplace_back(place.text);
      // A place that is used up is blanked, or its text would appear again in a later row that
      // does not fill it.
      if (--place.rowsLeft <= 0) place = {};
    }
    while (!places_.empty() && places_.back().rowsLeft == 0) places_.pop_back();
    return cells;
  }

  json::Budget& budget_;
  std::vector<Place> places_;
};

Elements resolveHtmlTables(const htmltree::Tree& tree, std::optional<std::string_view> id) {
  if (id && id->starts_with('#')) id->remove_prefix(1);
  Elements tables;
  for (const Element& element : tree.elements()) {
    if (element.tag() == "table" && (!id || element.find("id") == id)) tables.push_back(&element);
  }
  return tables;
}

/// Without the rows of nested tables.
Elements extractHtmlRows(const Element& table) {
  Elements rows;
  for (const Element& section : table.children()) {
    for (const Element& row : section.children()) {
      if (row.tag() == "tr") rows.push_back(&row);
    }
  }
  return rows;
}

/// The first row, taken off `rows`, when it is in the table's head or has header cells only.
Row extractHtmlHeaders(const Element& table, std::span<const Element* const>& rows, Grid& grid) {
  if (rows.empty()) return {};
  const Element& first = *rows.front();
  bool is_in_head = false;
  for (const Element& section : table.children()) {
    // Compares addresses: the row counts as in the head when it is the very first descendant of
    // the thead.
    is_in_head |= section.tag() == "thead" && section.descendants().data() == &first;
  }
  for (const Element& cell : first.children()) {
    if (cell.tag() == "td" && !is_in_head) return {};
  }
  // Shortens the caller's span, so this has to run before the caller goes through the data rows.
  rows = rows.subspan(1);
  return grid.layOut(first);
}

}  // namespace

json::Tree convertHtmlToJson(std::string_view text, const std::optional<std::string>& id) {
  const htmltree::Tree tree(text);
  json::Builder builder;
  json::Budget layout_budget;
  json::Budget budget;
  const auto mapRowsToTable = [&](const Element& table) {
    const Elements all_rows = extractHtmlRows(table);
    std::span rows(all_rows);
    Grid grid(layout_budget);
    TableBuilder result(builder, budget, extractHtmlHeaders(table, rows, grid));
    for (const Element* row : rows) result.addRow(grid.layOut(*row));
    return result.finish();
  };
  std::vector<json::Value> tables;
  for (const Element* table : resolveHtmlTables(tree, id)) tables.push_back(mapRowsToTable(*table));
  return builder.finish(builder.object({{"tables", builder.array(tables)}}));
}

}  // namespace tembra::engine::conversion
