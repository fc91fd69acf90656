// The question before a destructive action: yes and no, the question icon, "no" preselected.
#pragma once

#include <string>

bool Confirm(const std::string& question, const std::string& title);
