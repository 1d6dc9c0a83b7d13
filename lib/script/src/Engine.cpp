/*
 * Runs scripts by handing each request to a worker process from a bounded pool. Engine packs the
 * script, its argument as JSON and any wanted members into a list of texts. Pool::call then takes
 * a Turn, which blocks while eight are held, and sends the request to that Turn's worker. The
 * Turn's destructor keeps a worker that is still fit for use and wakes one waiting caller. The
 * mutex is held only while a Turn begins or ends, so calls run side by side.
 */
#include "script/Engine.h"

#include <condition_variable>
#include <mutex>

#include "Protocol.h"
#include "Worker.h"
#include "json/Writer.h"

namespace script {

/// The workers. Their number is bounded, and with it the memory that all scripts together can take.
class Engine::Pool {
 public:
  Outcome call(const Message& request) {
    Turn turn(*this);
    if (turn.worker) {
      // Nothing means that the idle worker had ended before it took the request, so a fresh one
      // may get it.
      if (std::optional<Outcome> outcome = turn.worker->call(request)) return std::move(*outcome);
      turn.worker.reset();
    }
    turn.worker = std::make_unique<Worker>();
    return turn.worker->call(request).value_or(
        Outcome{Status::CallFailed, {}, "The script engine did not take the call"});
  }

 private:
  static constexpr std::size_t kMaxWorkers = 8;

  /// The right to run one worker, with an idle one if there is any.
  class Turn {
   public:
    explicit Turn(Pool& pool) : pool_(pool) {
      std::unique_lock lock(pool_.mutex_);
      pool_.freed_.wait(lock, [this] { return pool_.busy_ < kMaxWorkers; });
      ++pool_.busy_;
      // Pool::call starts a worker only in this case or to replace a dead one.
      if (pool_.idle_.empty()) return;
      worker = std::move(pool_.idle_.back());
      pool_.idle_.pop_back();
    }

    ~Turn() {
      const std::lock_guard lock(pool_.mutex_);
      // After an exception a reply may still be on its way.
      const bool sound = std::uncaught_exceptions() == exceptions_;
      // The order matters: when starting a worker threw, worker is null and sound is false.
      if (sound && worker->isRunning()) pool_.idle_.push_back(std::move(worker));
      --pool_.busy_;
      pool_.freed_.notify_one();
    }

    std::unique_ptr<Worker> worker;

   private:
    Pool& pool_;
    const int exceptions_ = std::uncaught_exceptions();
  };

  std::mutex mutex_;
  std::condition_variable freed_;
  std::vector<std::unique_ptr<Worker>> idle_;
  std::size_t busy_ = 0;
};

Engine::Engine(Counting counting) : counting_(counting), pool_(std::make_unique<Pool>()) {}

Engine::~Engine() = default;

Outcome Engine::call(const Script& script, json::Value argument) const {
  return callForRecords(script, argument, {});
}

Outcome Engine::callForRecords(const Script& script, json::Value argument,
                               const std::vector<std::string_view>& members) const {
  const std::string text = json::write_compact(argument);
  const std::string_view counting =
      counting_ == Counting::Reference ? protocol::kReferenceCounting : protocol::kFastCounting;
  // The order is that of protocol::Request. A Message holds views, so text must live until the
  // call returns.
  Message request{script.name, script.source, text, counting};
  request.insert(request.end(), members.begin(), members.end());
  return pool_->call(request);
}

}  // namespace script
