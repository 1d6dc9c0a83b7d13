/*
 * Builds a zip archive in memory through libzip. write opens an archive over an empty buffer
 * source, add puts in each entry, closing writes the bytes into that source, and read_all fetches
 * them. A failed step throws through require, and the unique_ptr owners then free what libzip has
 * not taken over.
 */
#include "ziparchive/Writer.h"

#include <sys/stat.h>
#include <zip.h>

#include <memory>

#include "dynlib/Library.h"
#include "errors/Errors.h"

namespace ziparchive {
namespace {

struct Libzip : dynlib::Library {
  Libzip() : Library("libzip.so.4") {}

  DYNLIB_SYMBOL(zip_close);
  DYNLIB_SYMBOL(zip_discard);
  DYNLIB_SYMBOL(zip_file_add);
  DYNLIB_SYMBOL(zip_file_set_external_attributes);
  DYNLIB_SYMBOL(zip_open_from_source);
  DYNLIB_SYMBOL(zip_source_buffer_create);
  DYNLIB_SYMBOL(zip_source_free);
  DYNLIB_SYMBOL(zip_source_keep);
  DYNLIB_SYMBOL(zip_source_open);
  DYNLIB_SYMBOL(zip_source_read);
};

const Libzip& libzip() { return dynlib::open<Libzip>(); }

struct Release {
  void operator()(zip_t* archive) const { libzip().zip_discard(archive); }
  void operator()(zip_source_t* source) const { libzip().zip_source_free(source); }
};

using Archive = std::unique_ptr<zip_t, Release>;
using Source = std::unique_ptr<zip_source_t, Release>;

void require(bool succeeded) {
  if (!succeeded) throw errors::RuntimeError("Cannot write the zip archive");
}

Source source_of(std::string_view bytes) {
  // The zero tells libzip not to free the bytes, and it does not copy them either. Entry contents
  // are read as late as zip_close, so they must live until then.
  Source source(libzip().zip_source_buffer_create(bytes.data(), bytes.size(), 0, nullptr));
  require(source != nullptr);
  return source;
}

void add(zip_t* archive, const Entry& entry) {
  Source content = source_of(entry.content);
  const zip_int64_t index = libzip().zip_file_add(archive, entry.name.c_str(), content.get(), 0);
  require(index >= 0);
  content.release();  // The archive has taken it.

  // The Unix mode goes into the upper 16 bits of the attributes: an executable has 0100755, or
  // 0x81ED, which becomes 0x81ED0000.
  const zip_uint32_t mode = S_IFREG | (entry.isExecutable ? 0755 : 0644);
  require(libzip().zip_file_set_external_attributes(archive, index, 0, ZIP_OPSYS_UNIX,
                                                    mode << 16) == 0);
}

std::string read_all(zip_source_t* source) {
  require(libzip().zip_source_open(source) == 0);
  std::string bytes;
  char piece[1 << 14];
  while (const zip_int64_t size = libzip().zip_source_read(source, piece, sizeof piece)) {
    // Zero has ended the loop already. A negative size is an error, and append would take it for a
    // huge count.
    require(size > 0);
    bytes.append(piece, size);
  }
  return bytes;
}

}  // namespace

std::string write(std::span<const Entry> entries) {
  // The library writes nothing for an empty archive, which is just the record that ends it.
  if (entries.empty()) return "PK\5\6" + std::string(18, '\0');

  const Source output = source_of({});
  Archive archive(libzip().zip_open_from_source(output.get(), ZIP_TRUNCATE, nullptr));
  require(archive != nullptr);
  // The open archive owns the source and gives up its reference on closing. This extra one keeps
  // the output readable for read_all, until the Source frees it.
  libzip().zip_source_keep(output.get());

  for (const Entry& entry : entries) add(archive.get(), entry);
  // A failed close leaves the archive allocated, so ownership is released only after success and
  // Release discards it otherwise.
  require(libzip().zip_close(archive.get()) == 0);
  archive.release();  // Closing has freed it.
  return read_all(output.get());
}

}  // namespace ziparchive
