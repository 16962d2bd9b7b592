// The browser tests' engine harness, built into this test program too.
#include "../browser/BrowserHarness.cpp"
