/*
 * Checks which validators a linter is built with, in what order they run, and how their findings
 * are sorted and merged. Each FakeFactory makes a FixedValidator whose single finding carries the
 * factory's name, so run turns a built list into names that a test can compare. The last tests
 * hand fixed findings straight to Linter and DiagnosticDeduplicator.
 */
#include "core/Linter.h"

#include <gtest/gtest.h>

#include "core/DiagnosticDeduplicator.h"
#include "errors/Errors.h"
#include "support/Helpers.h"
#include "support/Printers.h"

namespace vostrela::core {
namespace {

using enum spi::Severity;
using Names = std::vector<std::string>;

class FixedValidator final : public spi::Validator {
 public:
  explicit FixedValidator(spi::Diagnostics findings) : findings_(std::move(findings)) {}
  spi::Diagnostics validate(const spi::Document&) const override { return findings_; }

 private:
  spi::Diagnostics findings_;
};

/// Its validator reports the factory's name.
class FakeFactory final : public spi::ValidatorFactory {
 public:
  FakeFactory(std::string name, bool needs_path, spi::FormatSet formats = {})
      : name_(std::move(name)), needsPath_(needs_path), formats_(std::move(formats)) {}

  std::unique_ptr<spi::Validator> create(const spi::ValidatorConfig& config) const override {
    if (name_ == "broken") throw errors::IoError("broken");
    if (needsPath_ && !config.get<std::string>("path")) {
      throw errors::InvalidArgumentError(name_ + " needs a path");
    }
    return std::make_unique<FixedValidator>(spi::Diagnostics{{INFO, {}, name_}});
  }
  std::string name() const override { return name_; }
  spi::FormatSet supportedFormats() const override { return formats_; }

 private:
  std::string name_;
  bool needsPath_;
  spi::FormatSet formats_;
};

// The order of the puts is the order in which validators run when the config names none, so the
// expected lists below depend on it.
FactoryMap fake_factories(const Names& needing_a_path = {"ruleset", "json-schema",
                                                         "json-structure"}) {
  FactoryMap factories;
  factories.put(std::make_shared<FakeFactory>("first", false));
  for (const std::string& name : needing_a_path) {
    factories.put(std::make_shared<FakeFactory>(name, true));
  }
  // The other fakes have an empty format set and see JSON and XML content alike; this one is left
  // out unless the document is XML.
  factories.put(std::make_shared<FakeFactory>("xml-only", false, spi::FormatSet{"xml"}));
  factories.put(std::make_shared<FakeFactory>("last", false));
  return factories;
}

LinterConfig config(Names validators, const Names& with_path = {},
                    std::string fallback = "json-schema") {
  LinterConfig result{std::move(validators), {}, false, std::move(fallback)};
  for (const std::string& name : with_path) result.validatorConfigs[name] = {{"path", "p"}};
  return result;
}

/// The names of the validators that see the document, in order.
Names run(const LinterConfig& config, const std::string& content = "{}",
          const FactoryMap& factories = fake_factories()) {
  Names names;
  // A schema-model shows up here under the name of the validator it hands the document to, not
  // under its own.
  for (const auto& validator : Linter::Builder(config).buildValidatorList(factories)) {
    for (const auto& finding : validator->validate(spi::Document::fromString(content, {}, {}))) {
      names.push_back(*finding.message);
    }
  }
  return names;
}

const Names kBothSchemas = {"json-schema", "json-structure"};

TEST(LinterBuilder, ChoosesAndOrdersTheValidators) {
  // With an empty list, a factory that rejects its missing config is passed over, and of two
  // configured schema validators only the routed one runs. A named list keeps its order and
  // repeats, so last runs twice, while unknown names are dropped, among them first with a leading
  // blank. A repeated schema-model still runs once.
  const std::pair<LinterConfig, Names> cases[] = {
      {config({}), {"first", "last"}},
      {config({}, {"ruleset"}), {"first", "ruleset", "last"}},
      {config({"last", "unknown", " first", "first", "last"}), {"last", "first", "last"}},
      {config({"unknown"}), {}},
      {config({}, kBothSchemas), {"first", "json-schema", "last"}},
      {config({}, {"json-structure"}), {"first", "json-structure", "last"}},
      {config({"schema-model", "json-structure", "schema-model"}, kBothSchemas), kBothSchemas},
  };
  for (const auto& [given, expected] : cases) EXPECT_EQ(run(given), expected);
  EXPECT_EQ(run(config({}), "<a/>"), (Names{"first", "xml-only", "last"}));
  EXPECT_EQ(run(config({"schema-model"}), "{}", fake_factories({})), Names{});
}

TEST(LinterBuilder, ARejectionFailsTheBuildWhenTheValidatorWasAskedFor) {
  // A validator is asked for by its name in the list or by a config entry, even an empty one. A
  // path for json-schema does not excuse an empty entry for json-structure.
  const std::pair<LinterConfig, const char*> cases[] = {
      {config({"ruleset"}), "ruleset needs a path"},
      {{.validatorConfigs = {{"ruleset", {}}}}, "ruleset needs a path"},
      {config({"schema-model"}), "json-schema needs a path"},
      {{.validatorConfigs = {{"json-schema", {{"path", "p"}}}, {"json-structure", {}}}},
       "json-structure needs a path"},
  };
  for (const auto& [given, message] : cases) {
    EXPECT_EQ(support::message_of<errors::InvalidArgumentError>([&] { run(given); }), message);
  }
  // The config does not ask for broken, yet its IoError gets through: passing over a factory is
  // limited to invalid arguments.
  EXPECT_THROW(run({}, "{}", fake_factories({"broken"})), errors::IoError);
}

TEST(LinterBuilder, ALaterFactoryReplacesItsNamesakeInPlace) {
  FactoryMap factories = fake_factories();
  // This namesake needs no path, so seeing ruleset between first and last proves both the
  // replacement and the kept place.
  factories.put(std::make_shared<FakeFactory>("ruleset", false));
  EXPECT_EQ(run({}, "{}", factories), (Names{"first", "ruleset", "last"}));
}

TEST(LinterBuilder, DiscoversRegisteredValidatorsAndAppendsAdditionalOnes) {
  const auto extra = std::make_shared<FixedValidator>(spi::Diagnostics{{WARN, {}, "extra"}});
  const Linter linter = Linter::Builder(config({"wellformedness"}), {extra}).build();
  EXPECT_EQ(linter.lint(spi::Document::fromString("null", {}, {})),
            (spi::Diagnostics{{WARN, "empty-document", "Document is empty"}, {WARN, {}, "extra"}}));
}

TEST(SchemaModelValidator, RoutesByTheSchemaMemberThenByTheDefault) {
  // The match on json-structure is case-sensitive: JSON-STRUCTURE in the document selects
  // json-schema even against the default, and as a default it also ends up at json-schema. A
  // $schema that is no string, or a root that is no object, leaves the choice to the default.
  const struct {
    const char* content;
    const char* fallback;
    const char* expected;
  } cases[] = {
      {"$schema: https://json-structure.org/meta", "json-schema", "json-structure"},
      {"$schema: JSON-STRUCTURE", "json-structure", "json-schema"},
      {"$schema: 7", "json-structure", "json-structure"},
      {"[]", "json-structure", "json-structure"},
      {"{}", "JSON-STRUCTURE", "json-schema"},
  };
  for (const auto& [content, fallback, expected] : cases) {
    EXPECT_EQ(run(config({"schema-model"}, kBothSchemas, fallback), content), Names{expected})
        << content;
  }
  // With json-schema as the sole schema validator available, it gets the document although $schema
  // names the other.
  EXPECT_EQ(run(config({"schema-model"}, kBothSchemas), "$schema: json-structure",
                fake_factories({"json-schema"})),
            Names{"json-schema"});
}

TEST(Linter, FailFastStopsAfterTheFirstError) {
  const spi::Diagnostic warning{WARN, {}, "first"};
  const spi::Diagnostic error{ERROR, {}, "second"};
  const spi::Diagnostic late{WARN, {}, "third"};
  Linter::Validators validators;
  for (const auto& finding : {warning, error, late, late}) {
    validators.push_back(std::make_shared<FixedValidator>(spi::Diagnostics{finding}));
  }
  const spi::Document document({}, {}, {});
  // Errors are sorted ahead of warnings, so the second validator's finding comes first. Stopping
  // early drops both late findings; otherwise they merge into one.
  EXPECT_EQ(Linter(validators, true).lint(document), (spi::Diagnostics{error, warning}));
  EXPECT_EQ(Linter(validators, false).lint(document), (spi::Diagnostics{error, warning, late}));
}

TEST(DiagnosticDeduplicator, TheMostSevereStaysWholeInTheFirstPlace) {
  const spi::Diagnostic warning{WARN, "a", "m", "$", spi::SourceRange{1, 1, 1, 1}};
  const spi::Diagnostic error{ERROR, "b", "m", "$"};
  const spi::Diagnostic other_code{ERROR, "c", "m", "$"};
  const spi::Diagnostic no_path{WARN, {}, "m"};
  const spi::Diagnostic empty_path{WARN, {}, "m", ""};
  const spi::Diagnostic shifted{WARN, {}, "$m"};
  // Path and message make up the key; the code does not count. The error takes the warning's place
  // without inheriting its range, and between two errors the first stays. An absent path equals an
  // empty one but not $. Path $ with message m stays apart from no path with message $m, which
  // plain joining would confuse.
  const std::pair<spi::Diagnostics, spi::Diagnostics> cases[] = {
      {{warning, no_path, error}, {error, no_path}},
      {{error, warning, other_code}, {error}},
      {{no_path, empty_path}, {no_path}},
      {{warning, shifted}, {warning, shifted}},
  };
  for (const auto& [given, expected] : cases) {
    EXPECT_EQ(DiagnosticDeduplicator::deduplicate(given), expected);
  }
}

}  // namespace
}  // namespace vostrela::core
