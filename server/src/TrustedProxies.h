#pragma once
// The reverse proxies (nginx in front of the servers) whose word about a client is taken.
// A request that comes from one of them names its client in X-Forwarded-For (each proxy
// on the way appends the address it was connected from) or X-Real-IP. Anyone can write
// those headers, so they count only from a trusted proxy, and only up to the first
// address on the way back that is not one: that is the client. Everyone else is known
// by the socket's address alone.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qserver {

class TrustedProxies {
 public:
  // "127.0.0.1", "::1", or a range such as "10.0.0.0/8" or "fd00::/8". False (and
  // nothing added) when it is none of these.
  bool Add(std::string_view addressOrRange);
  bool Empty() const { return ranges_.empty(); }
  bool Trusts(std::string_view address) const;

  struct Client {
    std::string address;
    // The request named a client in X-Forwarded-For or X-Real-IP, but it did not come
    // from a trusted proxy, so that was not believed.
    bool unbelievedForward = false;
  };
  // `forwardedFor`: the X-Forwarded-For fields joined with ","; `realIps`: every
  // X-Real-IP field (one is expected). None of either: the header was not sent.
  Client ClientOf(const std::string& peer, std::optional<std::string_view> forwardedFor,
                  const std::vector<std::string_view>& realIps) const;

  // An address as the server writes it ("::ffff:10.0.0.1" as "10.0.0.1"); none when the
  // text is not one. A hop of X-Forwarded-For may carry a port ("10.0.0.1:5000",
  // "[::1]:5000"), which is dropped.
  static std::optional<std::string> ParseHop(std::string_view text);

 private:
  struct Range {
    std::array<unsigned char, 16> bytes{};
    bool v4 = false;
    int prefix = 0;  // bits that must match
  };
  std::vector<Range> ranges_;
};

}  // namespace qserver
