/*
 * Each timer shares a Pending record with the manager, which holds it only weakly, so destroying a
 * timer also cancels it. The timers keep a reference to the manager, which must outlive them.
 */
#pragma once
// Timers that wait for the test: time passes only when the test says so, and advance() runs every
// timer that falls due meanwhile, in the order they fall due.
#include "ui/ClipboardClearer.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class ManualTimers {
public:
    TimerFactory factory() {
        return [this] { return std::make_unique<Timer>(*this); };
    }

    void advance(std::chrono::milliseconds by) {
        const std::chrono::milliseconds until = now_ + by;
        while (true) {
            std::shared_ptr<Pending> next;
            for (const std::weak_ptr<Pending>& entry : pending_) {
                const std::shared_ptr<Pending> pending = entry.lock();
                // The strict comparison lets the timer created first win when two fall due
                // together.
                if (pending && pending->due && pending->at <= until && (!next || pending->at < next->at)) {
                    next = pending;
                }
            }
            if (!next) {
                break;
            }
            // The clock moves before the callback runs, so a restart inside it counts from the due
            // time: a 30 ms timer that restarts itself fires at 30, 60 and 90 during advance(100).
            now_ = next->at;
            // The callback is taken out first, so one it sets by restarting the timer is kept.
            std::exchange(next->due, nullptr)();
        }
        now_ = until;
    }

private:
    struct Pending {
        std::chrono::milliseconds at{0};
        std::function<void()> due;
    };

    class Timer final : public OneShotTimer {
    public:
        explicit Timer(ManualTimers& timers) : timers_(timers), pending_(std::make_shared<Pending>()) {
            timers_.pending_.push_back(pending_);
        }
        void start(std::chrono::milliseconds delay, std::function<void()> due) override {
            pending_->at = timers_.now_ + delay;
            pending_->due = std::move(due);
        }
        void stop() override { pending_->due = nullptr; }

    private:
        ManualTimers& timers_;
        std::shared_ptr<Pending> pending_;
    };

    std::chrono::milliseconds now_{0};
    std::vector<std::weak_ptr<Pending>> pending_;
};
