// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The thread that talks to a club. It alone owns the club's connection and
// runs the calls queued to it one after another, so that a server that is
// slow, away or silent never holds up the window: the caller waits through
// Toolkit::waitFor, which keeps the window's events going, and may stop
// waiting while the call runs on to its own deadline.

#include "championship/ClubKey.h"
#include "championship/ClubStore.h"
#include "platform/Toolkit.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace equilo {

// What the worker's calls reach the club through; only the worker's thread
// touches it.
class ClubLink {
public:
    ClubLink(std::string conninfo, ClubKeyCost registrationCost)
        : conninfo_(std::move(conninfo)), registrationCost_(registrationCost)
    {
    }
    // The club, connecting when needed; raises ClubUnavailable, after a
    // line on stderr with the server's own words when it cannot connect.
    ClubStore &reach();
    // Forgets the connection, so the next call connects afresh.
    void drop() { club_.reset(); }
    const std::string &conninfo() const { return conninfo_; }
    // The club's name once reached, else empty.
    std::string clubName() const { return club_ ? club_->clubName() : std::string(); }
    // The club's identity once reached, else empty.
    std::string clubId() const { return club_ ? club_->clubId() : std::string(); }

private:
    std::string conninfo_;
    ClubKeyCost registrationCost_;
    std::unique_ptr<ClubStore> club_;
};

// One queued call's answer: its value, or the exception it raised.
template <typename Value>
class ClubCall final : public Awaited {
public:
    bool finished() const override
    {
        const std::lock_guard lock(mutex_);
        return finished_;
    }
    void whenFinished(std::function<void()> wake) override
    {
        std::unique_lock lock(mutex_);
        if (finished_) {
            lock.unlock();
            wake();
            return;
        }
        wake_ = std::move(wake);
    }
    // Once finished: the value, or the call's exception raised again.
    Value take()
    {
        const std::lock_guard lock(mutex_);
        if (error_)
            std::rethrow_exception(error_);
        return std::move(*value_);
    }
    void finish(std::optional<Value> value, std::exception_ptr error)
    {
        std::function<void()> wake;
        {
            const std::lock_guard lock(mutex_);
            value_ = std::move(value);
            error_ = std::move(error);
            finished_ = true;
            wake = std::move(wake_);
        }
        if (wake)
            wake();
    }

private:
    mutable std::mutex mutex_;
    bool finished_ = false;
    std::optional<Value> value_;
    std::exception_ptr error_;
    std::function<void()> wake_;
};

class ClubWorker {
public:
    ClubWorker(std::string conninfo, ClubKeyCost registrationCost);
    // Lets the call under way end (each has a deadline), drops the queued
    // ones unrun and joins the thread.
    ~ClubWorker();
    ClubWorker(const ClubWorker &) = delete;
    ClubWorker &operator=(const ClubWorker &) = delete;

    // Queues job; the answer finishes once it has run.
    template <typename Value>
    std::shared_ptr<ClubCall<Value>> post(std::function<Value(ClubLink &)> job)
    {
        auto call = std::make_shared<ClubCall<Value>>();
        queue([call, job = std::move(job)](ClubLink &link) {
            try {
                call->finish(job(link), nullptr);
            } catch (...) {
                call->finish(std::nullopt, std::current_exception());
            }
        });
        return call;
    }
    // Queues a job nobody waits for (its exceptions are dropped).
    void queue(std::function<void(ClubLink &)> job);

private:
    void run();

    std::mutex mutex_;
    std::condition_variable queued_;
    std::deque<std::function<void(ClubLink &)>> jobs_;
    bool stopping_ = false;
    ClubLink link_;
    std::thread thread_;
};

} // namespace equilo
