/*
 * Works out which address a request comes from when it may have passed through proxies. Add fills
 * the list of trusted ranges, Trusts compares an address with them, and ClientOf believes
 * forwarding headers only when the direct peer is in that list. All text goes through ParseIp, so
 * differently written forms of one address compare equal.
 */
#include "server/src/TrustedProxies.h"

#include <arpa/inet.h>

#include <charconv>
#include <cstring>

namespace qserver {

namespace {

struct Ip {
  std::array<unsigned char, 16> bytes{};  // an IPv4 address in the first four
  bool v4 = false;
};

// A bare address; an IPv4 one inside IPv6 ("::ffff:10.0.0.1") counts as the IPv4 one.
std::optional<Ip> ParseIp(std::string_view text) {
  // INET6_ADDRSTRLEN counts the closing null, so text of that length cannot be an address. The
  // copy below is needed because inet_pton expects null-terminated text.
  if (text.empty() || text.size() >= INET6_ADDRSTRLEN) return std::nullopt;
  const std::string terminated(text);
  Ip ip;
  in_addr v4{};
  if (inet_pton(AF_INET, terminated.c_str(), &v4) == 1) {
    ip.v4 = true;
    std::memcpy(ip.bytes.data(), &v4, 4);
    return ip;
  }
  in6_addr v6{};
  if (inet_pton(AF_INET6, terminated.c_str(), &v6) != 1) return std::nullopt;
  if (IN6_IS_ADDR_V4MAPPED(&v6)) {
    ip.v4 = true;
    // In a mapped address the last four of the sixteen bytes are the IPv4 part.
    std::memcpy(ip.bytes.data(), reinterpret_cast<const unsigned char*>(&v6) + 12, 4);
    return ip;
  }
  std::memcpy(ip.bytes.data(), &v6, 16);
  return ip;
}

// Gives one spelling per address, so "0:0:0:0:0:0:0:1" comes back as "::1".
std::string TextOf(const Ip& ip) {
  char text[INET6_ADDRSTRLEN] = {};
  inet_ntop(ip.v4 ? AF_INET : AF_INET6, ip.bytes.data(), text, sizeof text);
  return text;
}

std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// Checks the form of a port only; ParseHop drops the port and keeps the address.
bool AllDigits(std::string_view text) {
  if (text.empty() || text.size() > 5) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

}  // namespace

std::optional<std::string> TrustedProxies::ParseHop(std::string_view text) {
  text = Trimmed(text);
  if (!text.empty() && text.front() == '[') {
    // "[v6]" or "[v6]:port"
    const auto close = text.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    const auto rest = text.substr(close + 1);
    if (!rest.empty() && !(rest.front() == ':' && AllDigits(rest.substr(1)))) return std::nullopt;
    auto ip = ParseIp(text.substr(1, close - 1));
    if (!ip) return std::nullopt;
    return TextOf(*ip);
  }
  // One colon: IPv4 with a port. More: a bare IPv6 address.
  const auto colon = text.find(':');
  if (colon != std::string_view::npos && text.find(':', colon + 1) == std::string_view::npos) {
    if (!AllDigits(text.substr(colon + 1))) return std::nullopt;
    text = text.substr(0, colon);
  }
  auto ip = ParseIp(text);
  if (!ip) return std::nullopt;
  return TextOf(*ip);
}

bool TrustedProxies::Add(std::string_view addressOrRange) {
  const auto slash = addressOrRange.find('/');
  auto ip = ParseIp(addressOrRange.substr(0, slash));
  if (!ip) return false;
  const int bits = ip->v4 ? 32 : 128;
  // Without a slash the prefix covers all bits, so the range is that single address.
  int prefix = bits;
  if (slash != std::string_view::npos) {
    const auto digits = addressOrRange.substr(slash + 1);
    auto parsed = std::from_chars(digits.data(), digits.data() + digits.size(), prefix);
    if (digits.empty() || parsed.ec != std::errc{} || parsed.ptr != digits.data() + digits.size() || prefix < 0 ||
        prefix > bits) {
      return false;
    }
  }
  ranges_.push_back(Range{ip->bytes, ip->v4, prefix});
  return true;
}

bool TrustedProxies::Trusts(std::string_view address) const {
  auto ip = ParseIp(address);
  if (!ip) return false;
  for (const Range& range : ranges_) {
    // IPv4 fills only the first four bytes, so comparing it with an IPv6 range could match by
    // accident.
    if (range.v4 != ip->v4) continue;
    const int whole = range.prefix / 8;
    const int rest = range.prefix % 8;
    if (std::memcmp(range.bytes.data(), ip->bytes.data(), static_cast<std::size_t>(whole)) != 0) continue;
    if (rest > 0) {
      const auto mask = static_cast<unsigned char>(0xff << (8 - rest));
      if ((range.bytes[whole] & mask) != (ip->bytes[whole] & mask)) continue;
    }
    return true;
  }
  return false;
}

TrustedProxies::Client TrustedProxies::ClientOf(const std::string& peer, std::optional<std::string_view> forwardedFor,
                                                const std::vector<std::string_view>& realIps) const {
  const bool forwarded = forwardedFor.has_value() || !realIps.empty();
  if (!forwarded) return {peer, false};
  // The flag is set only here, where a peer outside the list sent forwarding headers; they are
  // ignored and the peer itself is the client.
  if (!Trusts(peer)) return {peer, true};
  if (forwardedFor) {
    // From the right: each trusted proxy names who connected to it, until a hop that
    // is no trusted proxy, the client. A hop that is no address ends the walk at the
    // proxy that passed it on.
    std::string client = peer;
    std::string_view hops = *forwardedFor;
    for (;;) {
      const auto comma = hops.rfind(',');
      const auto hop = ParseHop(comma == std::string_view::npos ? hops : hops.substr(comma + 1));
      if (!hop) break;
      client = *hop;
      // With "a, b, c" and only c trusted, the walk takes c, then b, and stops there, so a is not
      // read. If all hops are trusted, the leftmost one is the client.
      if (!Trusts(client) || comma == std::string_view::npos) break;
      hops = hops.substr(0, comma);
    }
    // X-Forwarded-For decides alone when present, even if its last hop could not be parsed and the
    // result is the peer.
    return {client, false};
  }
  // X-Real-IP names the client alone; two of them cannot both be the proxy's.
  if (realIps.size() == 1) {
    // A value that is no address falls through to the peer, as do several X-Real-IP values.
    if (auto client = ParseHop(realIps.front())) return {*client, false};
  }
  return {peer, false};
}

}  // namespace qserver
