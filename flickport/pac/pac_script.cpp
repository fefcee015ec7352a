/*
 * Builds the proxy auto-configuration script and its HTTP reply. The script is a fixed head, the
 * port, and a fixed tail. PacScript checks the port text and returns nullopt when it is not a
 * port. PacScriptReply puts an HTTP/1.0 head in front of that script, so a bad port also gives no
 * reply.
 */
#include "pac/pac_script.h"

#include "http/head_writer.h"
#include "sockets/port_text.h"

namespace flickport {
namespace {

// Everything before the port: 556 characters, each line with CR LF.
constexpr std::string_view kPacScriptHead =
    "function FindProxyForURL(url,host){\r\n"
    "if(host == \"localhost\" || host == \"127.0.0.1\")\r\n"
    "  {\r\n"
    "    return \"DIRECT\";\r\n"
    "  }\r\n"
    "  var private_re = /^http:\\/\\/((0\\.0\\.0\\.0)|(127\\.\\d+\\.\\d+\\.\\d+)|(10\\.\\d+\\.\\d+\\.\\d+)|"
    "(172\\.(1[6789]|2[0-9]|3[01])\\.\\d+\\.\\d+)|(169\\.254\\.\\d+\\.\\d+)|(192\\.168\\.\\d+\\.\\d+)|"
    "(22[3-9]\\.\\d+\\.\\d+\\.\\d+)|(2[3-5][0-9]\\.\\d+\\.\\d+\\.\\d+))+/ig\r\n"
    "    if(private_re.test(url) || url.substring(0,7) != \"http://\")\r\n"
    "    {\r\n"
    "      return \"DIRECT\";\r\n"
    "    }\r\n"
    "   var pattern = /[^\\/&]+(\\.flv|\\.mp4)+(\\?|$)/ig;\r\n"
    "  if(pattern.test(url))\r\n"
    "  {\r\n"
    "    return \"PROXY localhost:";
// The test file reads the port at offset 556, so any change to the head must also update this
// count and that offset.
static_assert(kPacScriptHead.size() == 556);

// This closes the quoted PROXY answer. Every other URL that reaches the last test in the script
// gets DIRECT.
constexpr std::string_view kPacScriptTail = "\";\r\n"
                                            "  }\r\n"
                                            "  else\r\n"
                                            "  {\r\n"
                                            "   return \"DIRECT\";\r\n"
                                            "  }}\r\n";

} // namespace

std::optional<std::string> PacScript(std::string_view portText)
{
    // Written from its number, so only a decimal port ever reaches the script.
    const auto port = ParsePortText(portText);
    if (!port)
        return std::nullopt;
    // std::to_string writes the parsed number, not the text. So "03129" becomes "3129", and only
    // digits can land between the quotes.
    return std::string(kPacScriptHead) + std::to_string(*port) + std::string(kPacScriptTail);
}

std::optional<std::string> PacScriptReply(std::string_view portText)
{
    auto script = PacScript(portText);
    if (!script)
        return std::nullopt;
    // Content-Length is the script's byte count, because the script follows the head unchanged.
    // With "Connection: close", the client can also treat the closed connection as the end of the
    // body.
    return CompleteHead({"HTTP/1.0 200 OK", "Content-Type: application/x-ns-proxy-autoconfig",
                         "Content-Length: " + std::to_string(script->size()), "Connection: close"}) +
           *script;
}

} // namespace flickport
