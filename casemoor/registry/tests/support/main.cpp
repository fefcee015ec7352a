#include "platform/tests/support/main.cpp"
