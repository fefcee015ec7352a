// Saved site replies under tests/data/, and small text helpers for tests.
#pragma once

#include <string>

namespace flickport::testing {

std::string ReadFixture(const std::string& name);
std::string GzipText(const std::string& text);

} // namespace flickport::testing
