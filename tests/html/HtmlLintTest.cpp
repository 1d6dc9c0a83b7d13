#include "support/Helpers.h"
#include "support/Program.h"

namespace {

using support::failure;

class HtmlLint : public support::ProgramTest {
 protected:
  HtmlLint() { std::filesystem::copy(VOSTRELA_SOURCE_DIR "/examples/html", dir.path()); }
};

TEST_F(HtmlLint, ChecksPagesByDefaultAndUnderAProfile) {
  expectOutcomes({
      {"lint page.html", support::kClean},
      {"lint -c email.yml page.html",
       {2,
        "ERROR at $.document.scripts [html-script-disallowed]: <script> is not allowed by "
        "the current profile\n\n1 issue(s) found.\n"}},
      {"lint -v html email.yml", support::kClean},
  });
}

TEST_F(HtmlLint, NamesTheFileThatIsBeyondTheParser) {
  dir.write("deep.html", support::repeat("<div>", 500));
  // Sound as a whole page, where the frameset drops the rest.
  dir.write("frames.html", "<frameset><table><svg><desc><![CDATA[a]]>b");
  dir.write("fragment.yml", "validators: [html]\nconfig: {html: {profile: fragment}}");
  expectOutcomes({
      {"lint deep.html", failure("failed to parse deep.html: Failed to parse content as html: "
                                 "elements are nested deeper than 498 levels")},
      {"lint -c fragment.yml frames.html",
       failure("failed to parse frames.html: Failed to parse content as html: the parser cannot "
               "repair the markup")},
  });
}

}  // namespace
