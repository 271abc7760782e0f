/*
 * Keeps the open connections in a map under one mutex and picks which to close when the cap is
 * reached. Connections are held weakly, so the registry does not keep them alive, and Abort() is
 * called only after the mutex is released, so that it may call back into the registry without a
 * deadlock. An entry stays until Remove().
 */
#include "server/src/ConnectionRegistry.h"

#include <vector>

namespace qserver {

ConnectionRegistry::ConnectionRegistry(std::size_t maxConnections) : max_(maxConnections == 0 ? 1 : maxConnections) {}

bool ConnectionRegistry::MakeRoom() {
  std::shared_ptr<Closable> victim;
  {
    std::lock_guard lock(mutex_);
    std::size_t closing = 0;
    // Connections already told to close still have entries but no longer count: with a cap of 10,
    // ten entries of which one is closing leave 9 < 10, so there is room.
    for (const auto& [id, entry] : entries_) closing += entry.aborting;
    if (entries_.size() - closing < max_) return true;
    Entry* chosen = nullptr;
    for (Phase phase : {Phase::Idle, Phase::Headers}) {
      for (auto& [id, entry] : entries_) {
        if (entry.aborting || entry.phase != phase) continue;
        if (!chosen || entry.since < chosen->since) chosen = &entry;
      }
      if (chosen) break;
    }
    if (!chosen) return false;
    // Marked under the lock, so that another call cannot choose the same victim.
    chosen->aborting = true;
    victim = chosen->connection.lock();
  }
  if (victim) victim->Abort();
  return true;
}

std::uint64_t ConnectionRegistry::Add(std::weak_ptr<Closable> connection) {
  std::lock_guard lock(mutex_);
  const std::uint64_t id = ++next_;
  entries_[id] = Entry{std::move(connection), Phase::Idle, std::chrono::steady_clock::now(), false};
  return id;
}

void ConnectionRegistry::Remove(std::uint64_t id) {
  std::lock_guard lock(mutex_);
  entries_.erase(id);
}

void ConnectionRegistry::SetPhase(std::uint64_t id, Phase phase) {
  std::lock_guard lock(mutex_);
  auto found = entries_.find(id);
  // Repeating the current phase must not restart its clock, since MakeRoom() picks the oldest
  // `since`.
  if (found == entries_.end() || found->second.phase == phase) return;
  found->second.phase = phase;
  found->second.since = std::chrono::steady_clock::now();
}

void ConnectionRegistry::AbortAll(const Phase* only) {
  std::vector<std::shared_ptr<Closable>> victims;
  {
    std::lock_guard lock(mutex_);
    for (auto& [id, entry] : entries_) {
      if (only && entry.phase != *only) continue;
      entry.aborting = true;
      // The shared pointers keep the victims alive until they are aborted outside the lock.
      if (auto c = entry.connection.lock()) victims.push_back(std::move(c));
    }
  }
  for (auto& victim : victims) victim->Abort();
}

std::size_t ConnectionRegistry::Size() const {
  std::lock_guard lock(mutex_);
  return entries_.size();
}

}  // namespace qserver
