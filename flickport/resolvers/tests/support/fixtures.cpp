/*
 * Loads saved replies from the source tree's resolvers/tests/data directory, found through the
 * FLICKPORT_SOURCE_DIR environment variable. It also gzip-compresses text in memory with zlib, for
 * tests of compressed replies.
 */
#include "support/fixtures.h"

#include <zlib.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace flickport::testing {

std::string ReadFixture(const std::string& name)
{
    // Without the variable the data directory cannot be found, so the read throws instead of
    // returning empty text.
    const char* root = std::getenv("FLICKPORT_SOURCE_DIR");
    if (!root)
        throw std::runtime_error("FLICKPORT_SOURCE_DIR is not set (run the tests through ctest)");
    const std::string path = std::string(root) + "/resolvers/tests/data/" + name;
    // Binary mode returns the fixture's bytes unchanged, including any CRLF line ends.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("missing fixture " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string GzipText(const std::string& text)
{
    z_stream z{};
    // Window bits of 16 + MAX_WBITS ask zlib for a gzip wrapper rather than a plain zlib stream.
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2");
    // The buffer is sized by deflateBound, the largest possible output, so a single Z_FINISH call
    // should end the stream. Any result other than Z_STREAM_END throws, and the string is then cut
    // to total_out.
    std::string out(deflateBound(&z, text.size()), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    z.avail_in = static_cast<uInt>(text.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    const int rc = deflate(&z, Z_FINISH);
    deflateEnd(&z);
    if (rc != Z_STREAM_END)
        throw std::runtime_error("deflate");
    out.resize(z.total_out);
    return out;
}

} // namespace flickport::testing
