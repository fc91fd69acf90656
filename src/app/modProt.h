// The debug protocol: "protokol.txt" in the application directory, one quoted line per event.
#pragma once

#include <ctime>
#include <string>

std::string ProtocolFile();
void InitProtocol();
bool WriteProtocol(const std::string& message);

// The local date and time stamped on each line; tests set a fixed one (nullptr: the real clock).
using ProtocolClock = std::tm (*)();
void SetProtocolClock(ProtocolClock clock);
