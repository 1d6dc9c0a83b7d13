#include "delimited/Rows.h"

#include <csv.h>

#include <algorithm>
#include <exception>
#include <new>
#include <optional>

#include "errors/Errors.h"
#include "text/Utf8.h"

namespace delimited {
namespace {

constexpr unsigned char kNoQuote = 0xFF;  // never part of UTF-8

/// Gathers cells into rows. An exception must not unwind through libcsv.
struct RowSink {
  static void onCell(void* data, std::size_t size, void* user) {
    guarded(user, [&](RowSink& self) {
      if (self.row.size() == kMaxColumns) {
        throw errors::IoError("a row has more than " + std::to_string(kMaxColumns) + " cells");
      }
      self.row.emplace_back(std::string_view(static_cast<const char*>(data), size));
    });
  }

  static void onRowEnd(int, void* user) {
    guarded(user, [](RowSink& self) {
      self.visit(self.row);
      self.row.clear();
    });
  }

  static void guarded(void* user, auto work) {
    auto& self = *static_cast<RowSink*>(user);
    if (self.failure) return;
    try {
      work(self);
    } catch (...) {
      self.failure = std::current_exception();
    }
  }

  const std::function<void(const Row&)>& visit;
  Row row{};
  std::exception_ptr failure{};
};

/// The offset of the first fault in the quoting, if any. Without a sink it only checks.
std::optional<std::size_t> parse(std::string_view text, char delimiter, unsigned char quote,
                                 RowSink* sink) {
  csv_parser parser;
  csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI);
  csv_set_delim(&parser, static_cast<unsigned char>(delimiter));
  csv_set_quote(&parser, quote);
  csv_set_space_func(&parser, [](unsigned char) { return 0; });
  // The buffer grows by this much each time, which is quadratic in a long cell unless it is large.
  csv_set_blk_size(&parser, text.size() / 8 + 128);

  const auto on_cell = sink != nullptr ? RowSink::onCell : nullptr;
  const auto on_row_end = sink != nullptr ? RowSink::onRowEnd : nullptr;
  const std::size_t read = csv_parse(&parser, text.data(), text.size(), on_cell, on_row_end, sink);
  if (read == text.size()) csv_fini(&parser, on_cell, on_row_end, sink);
  const int status = csv_error(&parser);
  csv_free(&parser);

  if (status == CSV_SUCCESS) return std::nullopt;
  if (status != CSV_EPARSE) throw std::bad_alloc();
  return read;
}

}  // namespace

void read_rows(std::string_view text, char delimiter,
               const std::function<void(const Row&)>& visit) {
  text = text::without_byte_order_mark(text);
  const bool has_quoting = delimiter == ',' || !parse(text, delimiter, '"', nullptr);
  RowSink sink{visit};
  const auto fault = parse(text, delimiter, has_quoting ? '"' : kNoQuote, &sink);
  if (sink.failure) std::rethrow_exception(sink.failure);
  if (!fault) return;
  if (*fault == text.size()) throw errors::IoError("a quoted cell is not closed");
  const auto line = std::ranges::count(text.substr(0, *fault), '\n') + 1;
  throw errors::IoError("line " + std::to_string(line) + ": misplaced quotation mark");
}

}  // namespace delimited
