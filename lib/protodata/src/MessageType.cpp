/*
 * Compiles a .proto file at run time and decodes binary messages with it. The constructor checks
 * the file, starts the library and builds a Definition, which resolves the type and keeps its
 * prototype. decode() makes an empty message from that prototype on an arena of its own, parses
 * into it through BudgetedInput and hands it to project(). The Definition is shared and const, and
 * what a decode changes is local to the call.
 */
#include "protodata/MessageType.h"

#include <google/protobuf/any.pb.h>
#include <google/protobuf/compiler/importer.h>
#include <google/protobuf/duration.pb.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/empty.pb.h>
#include <google/protobuf/field_mask.pb.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <google/protobuf/struct.pb.h>
#include <google/protobuf/timestamp.pb.h>
#include <google/protobuf/wrappers.pb.h>

#include <filesystem>

#include "Projection.h"
#include "Startup.h"
#include "errors/Errors.h"
#include "io/Files.h"
#include "json/Budget.h"

namespace protodata {
namespace {

namespace pb = google::protobuf;

/// Only the well-known types that are named here get linked.
const pb::DescriptorPool& well_known_types() {
  pb::Any::descriptor();
  pb::Duration::descriptor();
  pb::Empty::descriptor();
  pb::FieldMask::descriptor();
  pb::Int32Value::descriptor();
  pb::Struct::descriptor();
  return *pb::Timestamp::descriptor()->file()->pool();
}

struct FirstError : pb::compiler::MultiFileErrorCollector {
  void AddError(const std::string& file, int line, int, const std::string& text) override {
    if (!message.empty()) return;
    message = file + (line < 0 ? "" : ", line " + std::to_string(line + 1)) + ": " + text;
  }

  std::string message;
};

/// Ends the input once the parse has outgrown the budget: two bytes make a message of any width.
class BudgetedInput : public pb::io::CopyingInputStream {
 public:
  static constexpr int kPieceSize = 4096;

  BudgetedInput(std::string_view bytes, const pb::Arena& arena) : unread_(bytes), arena_(arena) {}

  bool isSpent() const { return arena_.SpaceAllocated() > json::Budget::kBytes; }

  int Read(void* buffer, int capacity) override {
    // A negative result ends the stream as a failure, while 0, which copy() gives once nothing is
    // left, is its normal end.
    if (isSpent()) return -1;
    const std::size_t size = unread_.copy(static_cast<char*>(buffer), capacity);
    unread_.remove_prefix(size);
    return static_cast<int>(size);
  }

 private:
  std::string_view unread_;
  const pb::Arena& arena_;
};

}  // namespace

class MessageType::Definition {
 public:
  Definition(const std::filesystem::path& proto_file, const std::string& name) {
    sources_.MapPath("", std::filesystem::absolute(proto_file).parent_path());
    database_.RecordErrorsTo(&error_);
    const pb::FileDescriptor* file = pool_.FindFileByName(proto_file.filename());
    if (file == nullptr) {
      throw errors::InvalidArgumentError("Invalid Protobuf schema: " + error_.message);
    }
    // With package "a.b", "M" is first sought as "a.b.M"; the second lookup accepts a full name
    // and serves files without a package.
    const pb::Descriptor* type = pool_.FindMessageTypeByName(file->package() + '.' + name);
    if (type == nullptr) type = pool_.FindMessageTypeByName(name);
    if (type == nullptr) {
      throw errors::InvalidArgumentError("No message '" + name + "' in " + proto_file.string());
    }
    prototype_ = factory_.GetPrototype(type);
  }

  const pb::Message& prototype() const { return *prototype_; }

 private:
  // The order matters: later members point to earlier ones, and destruction runs backwards, so the
  // factory and its prototypes go before the pool that holds their descriptors.
  FirstError error_;
  pb::compiler::DiskSourceTree sources_;
  pb::DescriptorPoolDatabase wellKnown_{well_known_types()};
  pb::compiler::SourceTreeDescriptorDatabase database_{&sources_, &wellKnown_};
  pb::DescriptorPool pool_{&database_, database_.GetValidationErrorCollector()};
  pb::DynamicMessageFactory factory_;
  const pb::Message* prototype_;
};

MessageType::MessageType(const std::string& proto_file, const std::string& name) {
  if (!io::is_regular_file(proto_file)) {
    throw errors::InvalidArgumentError("Protobuf schema not found: " + proto_file);
  }
  start_protobuf();
  pb::SetLogHandler(nullptr);
  definition_ = std::make_shared<const Definition>(proto_file, name);
}

json::Tree MessageType::decode(std::string_view bytes) const {
  pb::Arena arena;
  pb::Message* message = definition_->prototype().New(&arena);
  BudgetedInput input(bytes, arena);
  pb::io::CopyingInputStreamAdaptor stream(&input, BudgetedInput::kPieceSize);
  const bool is_valid = message->ParseFromZeroCopyStream(&stream);
  // This comes before the validity check because an input cut short for its memory fails the parse
  // too and would be reported as malformed.
  if (input.isSpent()) json::Budget::refuse();
  if (!is_valid) throw json::ParseError("not a valid " + message->GetTypeName() + " message");
  return project(*message);
}

}  // namespace protodata
