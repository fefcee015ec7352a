#pragma once
// Lets another thread end a connection that may be blocked in a receive:
// it knows the descriptors the worker has open and shuts them down. The
// worker tells it about every upstream socket it opens or closes, under the
// same lock, so a stop never touches a descriptor number already reused.
// A connect in progress has no descriptor to shut down yet; it waits on the
// stopper's token instead.

#include <mutex>
#include <stop_token>

namespace flickport {

class ConnectionStopper {
public:
    void SetClient(int fd);
    void SetUpstream(int fd); // -1 before the upstream socket closes
    void RequestStop();
    bool StopRequested() const { return source_.stop_requested(); }
    // Stopped by RequestStop.
    std::stop_token Token() const { return source_.get_token(); }

private:
    std::mutex mutex_;
    int client_ = -1;
    int upstream_ = -1;
    std::stop_source source_;
};

} // namespace flickport
