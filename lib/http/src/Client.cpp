#include "http/Client.h"

#include <curl/curl.h>

#include <algorithm>
#include <exception>
#include <mutex>
#include <new>
#include <utility>

#include "dynlib/Library.h"
#include "text/Unicode.h"
#include "text/Url.h"

// These only count the arguments, and would expand inside the names of our members.
#undef curl_easy_getinfo
#undef curl_easy_setopt

namespace http {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kMaxRedirects = 10;
constexpr std::size_t kMaxHeaderBytes = 256 << 10;
constexpr std::size_t kMaxIdleHandles = 64;

struct Curl : dynlib::Library {
  Curl() : Library("libcurl.so.4") {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
      throw errors::RuntimeError("Cannot initialise libcurl");
    }
  }

  DYNLIB_SYMBOL(curl_easy_cleanup);
  DYNLIB_SYMBOL(curl_easy_getinfo);
  DYNLIB_SYMBOL(curl_easy_init);
  DYNLIB_SYMBOL(curl_easy_perform);
  DYNLIB_SYMBOL(curl_easy_reset);
  DYNLIB_SYMBOL(curl_easy_setopt);
  DYNLIB_SYMBOL(curl_easy_strerror);
  DYNLIB_SYMBOL(curl_free);
  DYNLIB_SYMBOL(curl_global_init);
  DYNLIB_SYMBOL(curl_slist_append);
  DYNLIB_SYMBOL(curl_slist_free_all);
  DYNLIB_SYMBOL(curl_url);
  DYNLIB_SYMBOL(curl_url_cleanup);
  DYNLIB_SYMBOL(curl_url_get);
  DYNLIB_SYMBOL(curl_url_set);
};

const Curl& curl() { return dynlib::open<Curl>(); }

struct Free {
  void operator()(CURL* handle) const { curl().curl_easy_cleanup(handle); }
  void operator()(CURLU* url) const { curl().curl_url_cleanup(url); }
  void operator()(curl_slist* list) const { curl().curl_slist_free_all(list); }
  void operator()(char* text) const { curl().curl_free(text); }
};

template <class Object>
using Owned = std::unique_ptr<Object, Free>;

template <class Object>
Owned<Object> owned(Object* object) {
  if (object == nullptr) throw std::bad_alloc();
  return Owned<Object>(object);
}

/// "scheme://host:port" of an absolute http or https URL; nothing for any other text.
std::optional<std::string> origin_of(const std::string& url) {
  // libcurl would also take "http:/host" and "http:///host", and stop at a NUL.
  const std::size_t colon = url.find(':');
  if (colon == std::string::npos || url.compare(colon, 3, "://") != 0 || url[colon + 3] == '/' ||
      url.find('\0') != std::string::npos) {
    return std::nullopt;
  }
  const auto parsed = owned(curl().curl_url());
  if (curl().curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return {};
  const auto part = [&](CURLUPart which) {
    char* text = nullptr;
    curl().curl_url_get(parsed.get(), which, &text, CURLU_DEFAULT_PORT);
    return text != nullptr ? text::to_lower(owned(text).get()) : "";
  };
  const std::string scheme = part(CURLUPART_SCHEME);
  if (scheme != "http" && scheme != "https") return std::nullopt;
  return scheme + "://" + part(CURLUPART_HOST) + ':' + part(CURLUPART_PORT);
}

/// One request and its answer, without redirects.
class Exchange {
 public:
  Exchange(CURL* handle, const Request& request) : handle_(handle), request_(request) {}
  Exchange(const Exchange&) = delete;
  Exchange& operator=(const Exchange&) = delete;
  ~Exchange() { curl().curl_easy_reset(handle_); }

  Response run(Clock::time_point deadline) {
    configure(std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()));
    const CURLcode code = curl().curl_easy_perform(handle_);
    if (failure_) std::rethrow_exception(failure_);
    if (code != CURLE_OK && !hungUp_) throw errors::IoError(curl().curl_easy_strerror(code));
    long status = 0;
    curl().curl_easy_getinfo(handle_, CURLINFO_RESPONSE_CODE, &status);
    response_.status = static_cast<int>(status);
    return std::move(response_);
  }

 private:
  void set(CURLoption option, auto value) {
    const CURLcode code = curl().curl_easy_setopt(handle_, option, value);
    if (code != CURLE_OK) throw errors::IoError(curl().curl_easy_strerror(code));
  }

  void addHeaderLine(const std::string& line) {
    curl_slist* list = curl().curl_slist_append(headers_.get(), line.c_str());
    if (list == nullptr) throw std::bad_alloc();
    if (!headers_) headers_.reset(list);
  }

  void configure(std::chrono::milliseconds timeout) {
    set(CURLOPT_URL, request_.url.c_str());
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_PROXY, "");
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_TIMEOUT_MS, std::max<long>(timeout.count(), 1));
    set(CURLOPT_USERAGENT, "vostrela");
    set(CURLOPT_HEADERFUNCTION, receive<&Exchange::onHeaderLine>);
    set(CURLOPT_HEADERDATA, this);
    set(CURLOPT_WRITEFUNCTION, receive<&Exchange::onBody>);
    set(CURLOPT_WRITEDATA, this);
    if (!request_.discardBody) set(CURLOPT_ACCEPT_ENCODING, "");
    if (const auto entrance =
            request_.connectTo ? request_.connectTo(request_.url) : std::nullopt) {
      route_ = owned(curl().curl_slist_append(nullptr, ("::" + *entrance).c_str()));
      set(CURLOPT_CONNECT_TO, route_.get());
    }
    if (request_.digest) {
      set(CURLOPT_HTTPAUTH, CURLAUTH_DIGEST);
      set(CURLOPT_USERNAME, request_.digest->username.c_str());
      set(CURLOPT_PASSWORD, request_.digest->password.c_str());
    }
    if (request_.method == "HEAD") {
      set(CURLOPT_NOBODY, 1L);
    } else {
      set(CURLOPT_CUSTOMREQUEST, request_.method.c_str());
      configureBody();
    }
    // To libcurl "Name:" drops a header of its own, and "Name;" is an empty one.
    for (const auto& [name, value] : request_.headers) {
      addHeaderLine(text::trim(value).empty() ? name + ';' : name + ": " + value);
    }
    addHeaderLine("Expect:");
    if (!find_header(request_.headers, "Content-Type")) addHeaderLine("Content-Type:");
    set(CURLOPT_HTTPHEADER, headers_.get());
  }

  void configureBody() {
    if (!request_.body && !takes_body(request_.method)) return;
    set(CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request_.body ? request_.body->size() : 0));
    set(CURLOPT_POSTFIELDS, request_.body ? request_.body->data() : "");
  }

  /// An exception must not unwind through libcurl.
  template <void (Exchange::*Handler)(std::string_view)>
  static std::size_t receive(char* data, std::size_t, std::size_t size, void* user) {
    auto& self = *static_cast<Exchange*>(user);
    try {
      (self.*Handler)({data, size});
    } catch (...) {
      self.failure_ = std::current_exception();
    }
    return self.failure_ || self.hungUp_ ? CURL_WRITEFUNC_ERROR : size;
  }

  void onHeaderLine(std::string_view line) {
    headerBytes_ += line.size();
    if (headerBytes_ > kMaxHeaderBytes) throw errors::IoError("The response has too many headers");
    if (line.starts_with("HTTP/")) {
      response_ = {};  // what came before was an interim answer or a challenge
    } else if (const std::size_t colon = line.find(':'); colon != std::string_view::npos) {
      response_.headers.push_back(
          {std::string(line.substr(0, colon)), std::string(text::trim(line.substr(colon + 1)))});
    } else if (request_.discardBody && text::trim(line).empty()) {
      long status = 0;
      curl().curl_easy_getinfo(handle_, CURLINFO_RESPONSE_CODE, &status);
      hungUp_ = status >= 200 && !(status == 401 && request_.digest);
    }
  }

  void onBody(std::string_view data) {
    if (data.size() > request_.maxBodySize - response_.body.size()) {
      throw BodyTooLargeError(request_.maxBodySize);
    }
    if (!request_.discardBody) response_.body += data;
  }

  CURL* handle_;
  const Request& request_;
  Owned<curl_slist> headers_;
  Owned<curl_slist> route_;
  Response response_;
  std::size_t headerBytes_ = 0;
  bool hungUp_ = false;
  std::exception_ptr failure_;
};

/// Whether the location names a scheme other than http and https.
bool leaves_the_web(std::string_view location) {
  if (!text::starts_with_scheme(location)) return false;
  const std::string scheme = text::to_lower(location.substr(0, location.find(':')));
  return scheme != "http" && scheme != "https";
}

std::string resolve(const std::string& base, const std::string& reference) {
  const auto url = owned(curl().curl_url());
  char* text = nullptr;
  if (curl().curl_url_set(url.get(), CURLUPART_URL, base.c_str(), 0) != CURLUE_OK ||
      curl().curl_url_set(url.get(), CURLUPART_URL, reference.c_str(),
                          CURLU_URLENCODE | CURLU_ALLOW_SPACE) != CURLUE_OK ||
      curl().curl_url_get(url.get(), CURLUPART_URL, &text, 0) != CURLUE_OK) {
    return {};
  }
  return owned(text).get();
}

/// The request that a redirect asks for, if the answer is one that may be followed.
std::optional<Request> follow(const Request& request, const Response& response) {
  const int status = response.status;
  const bool is_redirect = (status >= 301 && status <= 303) || status == 307 || status == 308;
  const auto location = find_header(response.headers, "Location");
  if (!is_redirect || !location || leaves_the_web(*location)) return std::nullopt;

  Request next = request;
  next.url = resolve(request.url, std::string(*location));
  const auto from = origin_of(request.url);
  const auto to = origin_of(next.url);
  if (!to) throw errors::IoError("The redirect does not lead to an http or https URL");
  if (from->starts_with("https:") && to->starts_with("http:")) return std::nullopt;
  if (status == 303 ? next.method != "HEAD" : status < 303 && next.method == "POST") {
    next.method = "GET";
    next.body.reset();
  }
  if (from == to) return next;
  if (next.body) return std::nullopt;
  next.digest.reset();
  std::erase_if(next.headers, [](const Header& header) {
    return !text::equals_ignoring_case(header.name, "Accept") &&
           !text::equals_ignoring_case(header.name, "Range");
  });
  return next;
}

}  // namespace

std::optional<std::string> host_of(const std::string& url) {
  const auto origin = origin_of(url);
  if (!origin) return std::nullopt;
  const std::size_t start = origin->find("://") + 3;
  return origin->substr(start, origin->rfind(':') - start);
}

/// Idle libcurl handles, each with its open connections.
class Client::Pool {
 public:
  Owned<CURL> take() {
    const std::lock_guard lock(mutex_);
    if (idle_.empty()) return owned(curl().curl_easy_init());
    Owned<CURL> handle = std::move(idle_.back());
    idle_.pop_back();
    return handle;
  }

  void give(Owned<CURL> handle) {
    const std::lock_guard lock(mutex_);
    if (idle_.size() < kMaxIdleHandles) idle_.push_back(std::move(handle));
  }

 private:
  std::mutex mutex_;
  std::vector<Owned<CURL>> idle_;
};

Client::Client(std::chrono::milliseconds timeout)
    : timeout_(timeout), pool_(std::make_unique<Pool>()) {
  if (timeout.count() <= 0) {
    throw errors::InvalidArgumentError("Invalid time-out: " + std::to_string(timeout.count()) +
                                       " ms; it must be positive");
  }
}

Client::~Client() = default;

Response Client::send(const Request& request) const {
  if (!origin_of(request.url)) throw errors::InvalidArgumentError("Not an http or https URL");
  if (!is_token(request.method)) {
    throw errors::InvalidArgumentError("Invalid HTTP method: " + request.method);
  }
  std::ranges::for_each(request.headers, check_header);

  const auto deadline = Clock::now() + timeout_;
  Owned<CURL> handle = pool_->take();
  std::optional<Request> redirected;
  for (int redirects = 0; redirects <= kMaxRedirects; ++redirects) {
    const Request& current = redirected ? *redirected : request;
    Response response = Exchange(handle.get(), current).run(deadline);
    redirected = follow(current, response);
    if (!redirected) {
      pool_->give(std::move(handle));
      return response;
    }
  }
  throw errors::IoError("Too many redirects");
}

}  // namespace http
