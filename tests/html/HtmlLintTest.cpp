/*
 * Runs the program on the example HTML pages copied into a scratch folder, covering the html
 * validator with and without a profile, rulesets over the projected document, and the messages for
 * pages the parser refuses.
 */
#include "json/Readers.h"
#include "json/Writer.h"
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

TEST_F(HtmlLint, GivesRulesetsTheProjectionAndItsRanges) {
  EXPECT_EQ(run("lint -v ruleset -r rules.yml page.html").out,
            "WARN at $.document.links[1].rel [external-link-rel]: An external link needs a rel "
            "attribute\n\n1 issue(s) found.\n");
  // Requiring the link object itself to be falsy reports each external link, and the page has one.
  // The finding carries the range of the link's start tag, here 36 columns from 14 up to but
  // excluding 50.
  dir.write("local.yml", R"(rules:
  local-only:
    given: "$.document.links[?(@.kind == 'external')]"
    then: {function: falsy})");
  const json::Tree report =
      json::read_json(run("lint -f json -v ruleset -r local.yml page.html").out);
  // Has to stop the test on failure, as the next check reads the first element.
  ASSERT_EQ(report.root().size(), 1u);
  EXPECT_EQ(json::write_compact(report.root().elements()[0]["range"]),
            R"({"startLine":10,"startColumn":14,"endLine":10,"endColumn":50})");
}

TEST_F(HtmlLint, NamesTheFileThatIsBeyondTheParser) {
  // 500 open elements exceed the limit of 498 even without html and body around them.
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
