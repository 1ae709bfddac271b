// SPDX-License-Identifier: GPL-3.0-or-later
#include "championship/ClubWorker.h"

#include "platform/PrintableText.h"

#include <iostream>

namespace equilo {

ClubStore &ClubLink::reach()
{
    if (!club_) {
        try {
            club_ = std::make_unique<ClubStore>(conninfo_, registrationCost_);
        } catch (const ClubUnavailable &unavailable) {
            // The box says what to do; the server's own words go to stderr.
            std::cerr << "equilo: the club cannot be used: " << printableText(unavailable.what())
                      << '\n';
            throw;
        }
    }
    return *club_;
}

ClubWorker::ClubWorker(std::string conninfo, ClubKeyCost registrationCost)
    : link_(std::move(conninfo), registrationCost), thread_([this] { run(); })
{
}

ClubWorker::~ClubWorker()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    queued_.notify_all();
    thread_.join();
}

void ClubWorker::queue(std::function<void(ClubLink &)> job)
{
    {
        const std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    queued_.notify_one();
}

void ClubWorker::run()
{
    for (;;) {
        std::function<void(ClubLink &)> job;
        {
            std::unique_lock lock(mutex_);
            queued_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_)
                return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        try {
            job(link_);
        } catch (...) {
            // A job nobody waits for: it is tried again later, or lost with nothing kept.
        }
    }
}

} // namespace equilo
