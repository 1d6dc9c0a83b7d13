/*
 * Checks how the sections of a YAML document take entries from other files through "from" and
 * "importNamespace". Files are written to the fixture's temporary directory first; build() then
 * loads a document whose relative paths start there, and the tests look at the answer of the tool
 * "run", at the client adapters or at the text of the failure. One test goes below the document
 * and drives ImportResolver with its own loader and strategy.
 */
#include "tembra/OperationFixture.h"
#include "tembra/engine/imports/ImportResolver.h"

namespace tembra::engine {
namespace {

using Imports = support::OperationTest;

TEST_F(Imports, WorkInAllFourSectionsWithTheSourcesOwnPaths) {
  dir.write("shared/secrets.yml", "NAME: Rex");
  // The bind names secrets.yml without a folder, so its path has to be taken from shared/, where
  // all.yml lies, and not from the directory of the importing document.
  dir.write("shared/all.yml", R"(
      binds: [{namespace: keys, file: secrets.yml, keys: [NAME]}]
      consumes: [{type: http, namespace: invoices, baseUri: 'http://127.0.0.1:1'}]
      capability:
        aggregates:
          - namespace: pets
            functions: [{name: name, outputParameters: [{value: '{{NAME}}'}]}]
        exposes: [{type: mcp, namespace: agent, tools: [{name: run, ref: zoo/name}]}])");
  // The tool's ref zoo/name matches no namespace inside all.yml. It resolves through the alias
  // that this document gives to pets.
  build(R"(
      binds: [{from: shared/all.yml, importNamespace: keys}]
      capability:
        consumes: [{from: shared/all.yml, importNamespace: invoices, alias: bills}]
        aggregates: [{from: shared/all.yml, importNamespace: pets, alias: zoo}]
        exposes: [{from: shared/all.yml, importNamespace: agent}])");
  EXPECT_EQ(run(), "Rex");
  EXPECT_EQ(capability->getClientAdapters().at(0)->getSpec().namespaceName, "bills");
}

TEST_F(Imports, CopyTheFirstDeclarationFromAFileThatIsReadOnce) {
  // The first entry named x is itself an import, so it is passed over and b.yml need not exist. Of
  // the two declarations left, soap comes first and wins.
  const std::string file = dir.write("a.yml", R"(consumes: [
      {namespace: x, from: b.yml, importNamespace: x},
      {namespace: x, type: soap}, {namespace: x, type: grpc}])");
  SourceFileLoader loader;
  const ConsumesImportStrategy strategy;
  const ImportResolver resolver(strategy, loader);
  const auto renamed = resolver.resolveOne({"a.yml", "x", "y"}, dir.path());
  std::filesystem::remove(file);
  const auto plain = resolver.resolveOne({"./a.yml", "x"}, dir.path());
  EXPECT_EQ(renamed->namespaceName + renamed->type, "ysoap");
  // Still x and not y, because the alias was put on a copy and not on the loaded entry.
  EXPECT_EQ(plain->namespaceName + plain->type, "xsoap");
}

TEST_F(Imports, SayWhatIsWrong) {
  // The api entry has the wanted namespace but is an import too, so it does not count as a
  // declaration and the lookup ends in "not found".
  const std::string file = dir.write("a.yml", R"(
      exposes: [{namespace: api, from: a.yml, importNamespace: api}]
      binds: [{namespace: env}])");
  const std::string broken = dir.write("broken.yml", "binds: 7");
  const std::string misspelt = dir.write("misspelt.yml", "binds: [{namespace: x, kyes: [A]}]");
  const std::pair<std::string, std::string> cases[] = {
      {"exposes: [{from: a.yml, importNamespace: api}]",
       "[exposes] Namespace 'api' not found in source exposes file: " + file},
      {"consumes: [{from: a.yml}]", "[consumes] An import needs 'importNamespace'"},
      {"aggregates: [{from: '', importNamespace: x}]", "[aggregates] An import needs 'from'"},
      {"binds: [{namespace: env}, {from: a.yml, importNamespace: env}]",
       "[binds] Two entries have the namespace 'env'"},
      {"binds: [{from: none.yml, importNamespace: x}]", dir.path() + "/none.yml"},
      {"binds: [{from: broken.yml, importNamespace: x}]", broken + ": $.binds must be a list"},
      {"binds: [{from: misspelt.yml, importNamespace: x}]",
       misspelt + ": $.binds[0].kyes is not a known member; did you mean keys?"},
  };
  for (const auto& [yaml, part] : cases) expectBuildFailure(yaml, part);
}

TEST_F(Imports, HoldTheirFilesToTheRulesOfTheDocument) {
  const std::string repeated = dir.write("repeated.yml", R"(exposes:
  - namespace: api
    type: rest
    port: 1
    authentication: {type: bearer, token: s3cret}
    authentication:
)");
  // A member followed by nothing but a comment has a null value in YAML. It must fail the build
  // instead of passing for a store without authentication.
  const std::string empty = dir.write("empty.yml", R"(consumes:
  - namespace: store
    type: http
    baseUri: http://127.0.0.1:1
    authentication:
      # type: basic
)");
  // Without a colon and a space, the last item is a member name with a null value. The message
  // must not repeat that name, unlike the one for "kyes" above, since it may hold a password.
  const std::string secret = dir.write(
      "secret.yml",
      "consumes: [{namespace: store, type: http, baseUri: x, authentication: {type: basic, "
      "username: bob, password=S3CRET_TWO}}]");
  const std::pair<std::string, std::string> cases[] = {
      {"exposes: [{from: repeated.yml, importNamespace: api}]",
       repeated +
           ": $.exposes[0].authentication is given twice: at line 5, column 5 and at line 6, "
           "column 5"},
      {"consumes: [{from: empty.yml, importNamespace: store}]",
       empty + ": $.consumes[0].authentication is empty"},
      {"consumes: [{from: secret.yml, importNamespace: store}]",
       secret + ": $.consumes[0].authentication has a member that is not known"},
  };
  for (const auto& [yaml, message] : cases) {
    // Compares the whole message, where expectBuildFailure accepts a part, so extra text such as a
    // quoted member would fail here.
    EXPECT_EQ(support::message_of<errors::Error>([&] { build(yaml); }), message);
  }
}

}  // namespace
}  // namespace tembra::engine
