/*
 * Checks dates, times and durations by taking fields from the front of a Reader. Each helper
 * consumes what it accepts, so the order of the calls is the grammar, and && stops at the first
 * mismatch. The public functions also demand that nothing is left over.
 */
#include "values/Times.h"

#include <chrono>

#include "values/Reader.h"

namespace jsonstructure {
namespace {

/// -1 unless exactly that many digits come next.
int take_field(Reader& reader, std::size_t width) {
  // Takes the whole run of digits, so "123" fails for a width of 2 instead of leaving a "3"
  // behind.
  const std::string_view digits = reader.takeDigits();
  return digits.size() == width ? value_of(digits) : -1;
}

bool take_field_up_to(Reader& reader, int maximum) {
  const int value = take_field(reader, 2);
  return value >= 0 && value <= maximum;
}

bool take_date(Reader& reader) {
  const int year = take_field(reader, 4);
  const int month = reader.take('-') ? take_field(reader, 2) : -1;
  const int day = reader.take('-') ? take_field(reader, 2) : -1;
  // Missing fields are ruled out before the calendar sees them. ok() then knows the length of each
  // month and refuses 2026-02-29.
  return year >= 0 && month >= 0 && day >= 0 && (std::chrono::year(year) / month / day).ok();
}

bool take_hour_and_minute(Reader& reader) {
  return take_field_up_to(reader, 23) && reader.take(':') && take_field_up_to(reader, 59);
}

bool take_time(Reader& reader) {
  // A second of 60 is accepted in any minute.
  constexpr int kLeapSecond = 60;
  return take_hour_and_minute(reader) && reader.take(':') &&
         take_field_up_to(reader, kLeapSecond) &&
         (!reader.take('.') || !reader.takeDigits().empty());
}

bool take_offset(Reader& reader) {
  if (reader.take('Z') || reader.take('z')) return true;
  return (reader.take('+') || reader.take('-')) && take_hour_and_minute(reader);
}

/// Whether the text is one or more numbers, each with one of the units, in their order.
bool has_units(std::string_view text, std::string_view units) {
  Reader reader(text);
  do {
    if (reader.takeDigits().empty()) return false;
    // A fraction is allowed only when "S" alone remains, that is, on the seconds at the very end.
    if (reader.take('.') && (reader.takeDigits().empty() || reader.rest() != "S")) return false;
    while (!units.empty() && !reader.take(units.front())) units.remove_prefix(1);
    if (units.empty()) return false;
    // Used and skipped units are dropped, so none can repeat or come late: "1Y2D" passes "YMD",
    // but "2D1Y" finds no units left for its year.
    units.remove_prefix(1);
  } while (!reader.atEnd());
  return true;
}

}  // namespace

bool is_date(std::string_view text) {
  Reader reader(text);
  return take_date(reader) && reader.atEnd();
}

bool is_time(std::string_view text) {
  Reader reader(text);
  return take_time(reader) && (reader.atEnd() || take_offset(reader)) && reader.atEnd();
}

bool is_date_time(std::string_view text) {
  Reader reader(text);
  return take_date(reader) && (reader.take('T') || reader.take('t')) && take_time(reader) &&
         take_offset(reader) && reader.atEnd();
}

bool is_duration(std::string_view text) {
  if (!text.starts_with('P')) return false;
  text.remove_prefix(1);
  const std::size_t time = text.find('T');
  if (time == text.npos) return has_units(text, "YMD") || has_units(text, "W");
  // For "P1DT2H" the parts are "1D" and "2H". An empty date part is fine, as in "PT5M", but a "T"
  // with nothing after it fails.
  return (time == 0 || has_units(text.substr(0, time), "YMD")) &&
         has_units(text.substr(time + 1), "HMS");
}

}  // namespace jsonstructure
