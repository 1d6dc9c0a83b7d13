#pragma once

#include <string>

#include "markdown/projection/Projection.h"
#include "spi/DiagnosticCollector.h"

// The checks of a document's structure. Each appends its findings in document order.
namespace vostrela::markdown {

void checkHeadingHierarchy(const Projection& projection, spi::DiagnosticCollector& diagnostics);
void checkDuplicateAnchors(const Projection& projection, spi::DiagnosticCollector& diagnostics);
void checkInternalLinks(const Projection& projection, spi::DiagnosticCollector& diagnostics);
void checkCodeBlockLanguage(const Projection& projection, spi::DiagnosticCollector& diagnostics);

/// Bullet lists only: the marker of an ordered list is never a bullet.
void checkListMarkers(const Projection& projection, const std::string& list_marker,
                      spi::DiagnosticCollector& diagnostics);

}  // namespace vostrela::markdown
