# Writes HEADER, which names the program WORKER and changes whenever that does.
file(SHA256 "${WORKER}" hash)
file(WRITE "${HEADER}" "#define SCRIPT_WORKER_FILE \"${WORKER}\"\n"
                       "#define SCRIPT_WORKER_HASH \"${hash}\"\n")
