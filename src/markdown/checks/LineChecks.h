#pragma once

#include <string_view>
#include <vector>

#include "markdown/projection/Projection.h"
#include "spi/DiagnosticCollector.h"

// The checks of a file's raw lines, frontmatter included. Each appends its findings in line order.
namespace vostrela::markdown {

using Lines = std::vector<std::string_view>;

/// The pieces between the line ends, LF or CR LF. The last one may be empty.
Lines split_lines(std::string_view raw);

void checkLineLength(const Lines& lines, int line_length, spi::DiagnosticCollector& diagnostics);
void checkTrailingWhitespace(const Lines& lines, spi::DiagnosticCollector& diagnostics);

/// A "#" in the frontmatter or in fenced code starts a comment, so those lines are left alone.
void checkBlankLineBeforeHeading(const Lines& lines, int body_start_line,
                                 const Projection& projection,
                                 spi::DiagnosticCollector& diagnostics);

}  // namespace vostrela::markdown
