/*
 * Builds a flag on a Linux eventfd, whose counter is above zero while the flag is set, so poll can
 * watch it beside another descriptor.
 */
#include "tembra/engine/util/Event.h"

#include <poll.h>
#include <sys/eventfd.h>

#include <cerrno>
#include <iterator>

#include "errors/Errors.h"

namespace tembra::engine {
namespace {

io::Descriptor open_event() {
  const io::Descriptor opened(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
  io::Descriptor copy = io::Descriptor::copyOf(opened.get());
  // One check serves both calls: a failed eventfd gives -1, which cannot be duplicated either.
  if (copy.get() < 0) throw errors::IoError("Out of file descriptors");
  return copy;
}

}  // namespace

Event::Event() : descriptor_(open_event()) {}

void Event::set() const { ::eventfd_write(descriptor(), 1); }

// Reading sets the counter back to zero; as the descriptor does not block, an unset event returns
// at once.
void Event::reset() const {
  eventfd_t count;
  ::eventfd_read(descriptor(), &count);
}

bool Event::waitOrReadable(int other) const {
  pollfd watched[] = {{descriptor(), POLLIN, 0}, {other, POLLIN, 0}};
  while (::poll(watched, std::size(watched), -1) < 0) {
    if (errno != EINTR) io::fail_with(errno);
  }
  return watched[0].revents != 0;
}

}  // namespace tembra::engine
