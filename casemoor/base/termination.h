#pragma once
// Ends the program: the main event loop quits as soon as it runs, also when
// the request comes before it has started (registration cancelled at start-up).
namespace casemoor {

void terminateApplication();

} // namespace casemoor
