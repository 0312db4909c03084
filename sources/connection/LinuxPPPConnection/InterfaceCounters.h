// The ppp interface as the dial-up jobs see it: whether it carries an
// address, and its byte counters from the kernel's table ("/proc/net/dev":
// two heading lines, then one line per interface, "name: received-bytes
// packets errs drop fifo frame compressed multicast sent-bytes ...").
#pragma once

#include <cstdint>
#include <string>

namespace Connection {

// True when an interface named exactly `name` has an IPv4 or IPv6 address
// (its link-layer entry, there as soon as the interface is, does not count).
bool InterfaceHasAddress(const std::string& name);

// The received and sent bytes of the interface named exactly `name` (with an
// empty name, the first interface named "ppp" and digits) in a counters
// table. False, both 0, when no line is that interface's.
bool ParseInterfaceCounters(const std::string& table, const std::string& name, uint64_t& received, uint64_t& sent);

class InterfaceCountersReader
{
public:
    explicit InterfaceCountersReader(const std::string& file = "/proc/net/dev") : m_File(file) {}

    // Reads the whole table (not a fixed share of it) into a buffer kept
    // between calls, then ParseInterfaceCounters. False, both 0, when the
    // file cannot be read or has no such line.
    bool Read(const std::string& name, uint64_t& received, uint64_t& sent);

private:
    std::string m_File;
    std::string m_Buffer;
};

} // namespace Connection
