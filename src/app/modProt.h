// The debug protocol: "protokol.txt" in the application directory, one quoted line per event.
#pragma once

#include <string>

std::string ProtocolFile();
void InitProtocol();
bool WriteProtocol(const std::string& message);
