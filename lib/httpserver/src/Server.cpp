#include "httpserver/Server.h"

#include <malloc.h>
#include <microhttpd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "HeadBytes.h"
#include "HeadDeadlines.h"
#include "HeadReading.h"
#include "Listener.h"
#include "MemoryBudget.h"
#include "RequestsInHand.h"
#include "dynlib/Library.h"
#include "logging/Logger.h"

namespace httpserver {
namespace {

constexpr logging::Logger kLog("HttpServer");

constexpr unsigned kIdleSeconds = 60;
// The request line and the headers have to fit in here.
constexpr std::size_t kConnectionMemory = 32 << 10;
// That of a main thread, since handlers walk deep trees.
constexpr std::size_t kStackSize = 8 << 20;
// Hanging up on a client that is still sending can cost it the answer, so a refused body is read
// and dropped, up to this size.
constexpr std::size_t kMaxDroppedSize = 2 * Server::kMaxBodySize;
constexpr std::chrono::seconds kPatience{5};
// Beyond the limit, for the moments in which those that gave way are still closing.
constexpr unsigned kSpareConnections = 64;

struct Microhttpd : dynlib::Library {
  Microhttpd() : Library("libmicrohttpd.so.12") {}

  DYNLIB_SYMBOL(MHD_add_response_header);
  DYNLIB_SYMBOL(MHD_create_response_from_buffer);
  DYNLIB_SYMBOL(MHD_destroy_response);
  DYNLIB_SYMBOL(MHD_get_connection_info);
  DYNLIB_SYMBOL(MHD_get_connection_values_n);
  DYNLIB_SYMBOL(MHD_get_version);
  DYNLIB_SYMBOL(MHD_queue_response);
  DYNLIB_SYMBOL(MHD_quiesce_daemon);
  DYNLIB_SYMBOL(MHD_start_daemon);
  DYNLIB_SYMBOL(MHD_stop_daemon);
};

const Microhttpd& mhd() { return dynlib::open<Microhttpd>(); }

// The check of a head's bytes knows where this version puts them, and no other's.
const Microhttpd& checked_mhd() {
  const Microhttpd& library = mhd();
  const char* const version = library.MHD_get_version();
  if (version == nullptr || version != HeadBytes::kLibraryVersion) {
    throw errors::IoError("libmicrohttpd " +
                          std::string(version ? version : "of an unknown version") + " is not " +
                          std::string(HeadBytes::kLibraryVersion) +
                          ", whose reading of a request head the server knows");
  }
  return library;
}

MemoryBudget& memory_budget() {
  // glibc raises its threshold for mapping a large block whenever one is freed, and from then on
  // keeps the memory of freed bodies and trees in the arena of the thread that had them: the
  // budget would bound what is in hand, but not what the process holds.
  static const bool maps_large_blocks = ::mallopt(M_MMAP_THRESHOLD, 128 << 10) == 1;
  static MemoryBudget budget(Server::kMemoryBudget);
  static_cast<void>(maps_large_blocks);
  return budget;
}

// Waits on the connection's thread for the rest of the head. The library does not always report the
// end of a request that it refuses before then, so an Exchange made that early would leak.
thread_local std::string arrived_target;

// One request, from its head until its answer is sent.
struct Exchange {
  Request request;
  std::optional<Response> response{};
  std::size_t received = 0;
  bool isInHand = false;
  /// The library ends a chunked body's trailers at a line that holds only a NUL byte, where a proxy
  /// in front may read on: what follows such a body cannot be trusted to begin a request.
  bool isChunked = false;
  MemoryBudget::Share share{memory_budget()};
};

Response too_large() {
  return error_response(
      413, "The body is larger than " + std::to_string(Server::kMaxBodySize) + " bytes");
}

Response busy() {
  return error_response(503, "The server has no room for the body now", {{"Retry-After", "1"}});
}

Response internal_error(const std::exception& failure) {
  kLog.error("Error handling a request: " + errors::describe(failure));
  return error_response(500, "Internal error");
}

struct HeadBeingRead {
  http::Headers& headers;
  HeadBytes bytes;
};

MHD_Result add_header(void* head, MHD_ValueKind, const char* name, std::size_t name_size,
                      const char* value, std::size_t value_size) noexcept {
  try {
    auto& read = *static_cast<HeadBeingRead*>(head);
    read.headers.push_back({name, value ? value : ""});
    read.bytes.addHeader(name, name_size, value, value ? value_size : 0);
    return MHD_YES;
  } catch (const std::bad_alloc&) {
    return MHD_NO;
  }
}

// Nobody reads the body now, so its memory goes at once.
void drop_body(Exchange& exchange) {
  std::string().swap(exchange.request.body);
  exchange.share.release();
}

// Charges the budget before the body grows, for its buffer and for what handling it costs.
bool keep(Exchange& exchange, std::string_view bytes, std::size_t cost) {
  std::string& body = exchange.request.body;
  const std::size_t size = body.size() + bytes.size();
  const std::size_t capacity =
      size <= body.capacity() ? body.capacity()
                              : std::min(std::max(size, 2 * body.capacity()), Server::kMaxBodySize);
  if (!exchange.share.hold(capacity, (cost - 1) * size)) return false;
  body.reserve(capacity);
  body += bytes;
  return true;
}

// No answer can be given in the middle of a body, so an endless one only loses its connection.
MHD_Result receive(Exchange& exchange, std::string_view bytes, std::size_t cost) {
  exchange.received += bytes.size();
  if (!exchange.response && exchange.received > Server::kMaxBodySize) {
    exchange.response = too_large();
    drop_body(exchange);
  }
  if (!exchange.response && !keep(exchange, bytes, cost)) {
    exchange.response = busy();
    drop_body(exchange);
  }
  return exchange.received > kMaxDroppedSize ? MHD_NO : MHD_YES;
}

// Null for a connection that is not watched, or no longer.
HeadDeadlines::Watched* watched_of(MHD_Connection* connection) {
  const MHD_ConnectionInfo* info =
      mhd().MHD_get_connection_info(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
  return info ? static_cast<HeadDeadlines::Watched*>(info->socket_context) : nullptr;
}

// The body is not copied: the exchange keeps it until it is sent.
MHD_Result send(MHD_Connection* connection, Response& response) {
  if (HeadDeadlines::Watched* watched = watched_of(connection)) watched->answering();
  MHD_Response* made = mhd().MHD_create_response_from_buffer(
      response.body.size(), response.body.data(), MHD_RESPMEM_PERSISTENT);
  if (made == nullptr) return MHD_NO;
  // The library refuses a header that holds a line break.
  for (const http::Header& header : response.headers) {
    mhd().MHD_add_response_header(made, header.name.c_str(), header.value.c_str());
  }
  const MHD_Result result = mhd().MHD_queue_response(connection, response.status, made);
  mhd().MHD_destroy_response(made);
  return result;
}

MHD_Result answer(MHD_Connection* connection, Exchange& exchange) {
  Response& response = *exchange.response;
  if (exchange.isChunked && !http::find_header(response.headers, "Connection")) {
    response.headers.push_back({"Connection", "close"});
  }
  return send(connection, response);
}

}  // namespace

class Server::Daemon {
 public:
  Daemon(const std::string& address, int port, const Handler& handler, ClientLimits limits)
      : handler_(handler),
        library_(checked_mhd()),
        listener_(listen_on(address, port)),
        bodyCost_(std::max<std::size_t>(handler.bodyCost(), 1)),
        deadlines_(limits) {
    constexpr unsigned kFlags =
        MHD_USE_THREAD_PER_CONNECTION | MHD_USE_POLL_INTERNAL_THREAD | MHD_USE_ITC;
    // clang-format off
    daemon_ = library_.MHD_start_daemon(kFlags, 0, nullptr, nullptr, &onProgress, this,
        MHD_OPTION_LISTEN_SOCKET, listener_.socket,
        MHD_OPTION_CONNECTION_LIMIT, limits.connections + kSpareConnections,
        MHD_OPTION_PER_IP_CONNECTION_LIMIT, limits.connectionsPerAddress,
        MHD_OPTION_CONNECTION_TIMEOUT, kIdleSeconds,
        MHD_OPTION_CONNECTION_MEMORY_LIMIT, kConnectionMemory,
        MHD_OPTION_THREAD_STACK_SIZE, kStackSize,
        MHD_OPTION_URI_LOG_CALLBACK, &onTarget, this,
        MHD_OPTION_NOTIFY_COMPLETED, &onEnd, this,
        MHD_OPTION_NOTIFY_CONNECTION, &onConnection, this,
        MHD_OPTION_END);
    // clang-format on
    if (daemon_ == nullptr) {
      throw errors::IoError("Cannot start the server on " + authority(address, port));
    }
  }

  ~Daemon() {
    // This gives the socket back to us, but it has to stay open until the threads have ended.
    library_.MHD_quiesce_daemon(daemon_);
    ::shutdown(listener_.socket, SHUT_RDWR);
    requests_.drain(kPatience);
    library_.MHD_stop_daemon(daemon_);
    ::close(listener_.socket);
  }

  int port() const { return listener_.port; }

 private:
  // The only callback that sees the target undecoded; in the others "%00" would cut it short.
  static void* onTarget(void*, const char* target, MHD_Connection*) {
    try {
      arrived_target = target ? target : "";
    } catch (const std::bad_alloc&) {
      arrived_target.clear();
    }
    return nullptr;
  }

  // Is called for the head, for each piece of the body, and once more at its end.
  static MHD_Result onProgress(void* self, MHD_Connection* connection, const char* url,
                               const char* method, const char* version, const char* bytes,
                               std::size_t* size, void** state) {
    auto& daemon = *static_cast<Daemon*>(self);
    try {
      const bool is_head = *state == nullptr;
      if (is_head) {
        HeadBytes head_bytes(method, url, arrived_target.size(), version);
        *state = new Exchange{{method, std::move(arrived_target)}};
        return daemon.begin(*static_cast<Exchange*>(*state), connection, std::move(head_bytes));
      }
      auto& exchange = *static_cast<Exchange*>(*state);
      HeadDeadlines::Watched* watched = watched_of(connection);
      if (*size > 0) {
        if (watched) watched->receivedBody(*size);
        return receive(exchange, {bytes, std::exchange(*size, 0)}, daemon.bodyCost_);
      }
      if (watched) watched->answering();
      if (!exchange.share.complete() && !exchange.response) {
        exchange.response = busy();
        drop_body(exchange);
      }
      if (!exchange.response) {
        exchange.response = daemon.ask(&Handler::handle, exchange.request);
        drop_body(exchange);
      }
      return answer(connection, exchange);
    } catch (const std::exception&) {
      return MHD_NO;
    }
  }

  static void onEnd(void* self, MHD_Connection* connection, void** state,
                    MHD_RequestTerminationCode) {
    auto& daemon = *static_cast<Daemon*>(self);
    const std::unique_ptr<Exchange> exchange(
        static_cast<Exchange*>(std::exchange(*state, nullptr)));
    if (exchange && exchange->isInHand) daemon.requests_.leave();
    if (HeadDeadlines::Watched* watched = watched_of(connection)) watched->awaitHead();
  }

  static void onConnection(void* self, MHD_Connection* connection, void** watched,
                           MHD_ConnectionNotificationCode code) {
    auto& deadlines = static_cast<Daemon*>(self)->deadlines_;
    if (code == MHD_CONNECTION_NOTIFY_CLOSED) {
      *watched = nullptr;
      return deadlines.close(connection);
    }
    const MHD_ConnectionInfo* info =
        mhd().MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
    if (info == nullptr) return;  // `begin` refuses it.
    try {
      *watched = &deadlines.open(connection, info->connect_fd);
    } catch (const std::bad_alloc&) {
      // Unwatched, it could keep its thread for as long as it drips a head. Its thread reads the
      // end of the stream and closes it.
      ::shutdown(info->connect_fd, SHUT_RDWR);
    }
  }

  MHD_Result begin(Exchange& exchange, MHD_Connection* connection, HeadBytes head_bytes) {
    HeadDeadlines::Watched* watched = watched_of(connection);
    // One that could not be watched is closed.
    if (watched == nullptr) return MHD_NO;
    watched->awaitBody();
    exchange.isInHand = requests_.enter();
    if (!exchange.isInHand) {
      exchange.response = error_response(503, "The server is stopping");
      return send(connection, *exchange.response);
    }

    Request& request = exchange.request;
    HeadBeingRead head{request.headers, std::move(head_bytes)};
    library_.MHD_get_connection_values_n(connection, MHD_HEADER_KIND, &add_header, &head);
    const MHD_ConnectionInfo* head_size =
        library_.MHD_get_connection_info(connection, MHD_CONNECTION_INFO_REQUEST_HEADER_SIZE);
    const HeadReading reading =
        read_head(request.headers, head_size ? head.bytes.check(head_size->header_size)
                                             : HeadBytes::Fault::Disorder);
    // Where the body of a refused head ends is not sure, so the answer cannot wait for it.
    exchange.response = reading.refusal;
    if (exchange.response) return send(connection, *exchange.response);
    drop_trailing_blanks(request.headers);
    request.announcesBody = reading.framing.announcesBody();
    exchange.isChunked = reading.framing.isChunked;

    const std::uint64_t size = reading.framing.length;
    exchange.response = ask(&Handler::screen, request);
    if (!exchange.response && size > kMaxBodySize) exchange.response = too_large();

    const bool answers_now =
        exchange.response && (size > kMaxDroppedSize || request.header("Expect"));
    return answers_now ? answer(connection, exchange) : MHD_YES;
  }

  template <class Answer>
  Answer ask(Answer (Handler::*question)(const Request&) const, const Request& request) {
    const RequestsInHand::Work work(requests_);
    try {
      return (handler_.*question)(request);
    } catch (const std::exception& failure) {
      return internal_error(failure);
    }
  }

  const Handler& handler_;
  const Microhttpd& library_;
  const Listener listener_;
  const std::size_t bodyCost_;
  RequestsInHand requests_;
  HeadDeadlines deadlines_;
  MHD_Daemon* daemon_ = nullptr;
};

Server::Server(const std::string& address, int port, const Handler& handler, ClientLimits limits)
    : daemon_(std::make_unique<Daemon>(address, port, handler, limits)) {}

Server::~Server() = default;

int Server::port() const { return daemon_->port(); }

}  // namespace httpserver
