/*
 * Embeds the worker program in the read-only data while assembling; worker_image returns a view
 * between the two labels, without a copy.
 */
#include "WorkerImage.h"

#include "WorkerFile.h"

// clang-format off
asm(".pushsection .rodata.script_worker, \"a\"\n"
    "# " SCRIPT_WORKER_HASH "\n"
    "script_worker_begin:\n"
    ".incbin \"" SCRIPT_WORKER_FILE "\"\n"
    "script_worker_end:\n"
    ".popsection\n");
// clang-format on

extern "C" [[gnu::visibility("hidden")]] const char script_worker_begin[], script_worker_end[];

std::string_view script::worker_image() { return {script_worker_begin, script_worker_end}; }
