// The proxies as the settings window drives them: bind, relay, stop, bind
// again, and shut down while a connection is still open.
#include <gtest/gtest.h>

#include "exports/library_wiring.h"
#include "forms/proxy_form.h"
#include "proxy/error_page.h"
#include "proxy/proxy_services.h"
#include "testing/fake_dialers.h"
#include "testing/fake_origin.h"
#include "testing/fake_parts.h"
#include "testing/loopback_client.h"
#include "testing/reply_text.h"
#include "testing/test_threads.h"

namespace flickport {
namespace {

using namespace std::chrono_literals;

// A complete answer: the two-byte body matches its Content-Length.
const std::string kReply = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok";
// What a client gets of kReply: the proxies close after it.
const std::string kRelayed = fakes::ClosingReply(kReply);

class FormWiringTest : public ::testing::Test {
protected:
    FormWiringTest() : frame_(testing_support::ScratchFolder("proxy-wiring"))
    {
        auto parts = frame_.Parts();
        parts.shutdownWait = 2000ms;
        // The lambda captures this, so lanMayReachLoopback is read each time the form makes a
        // listener, not when the fixture is built.
        parts.makeListener = [this](ProxyKind kind, std::shared_ptr<Tpyxinfo> info) -> std::unique_ptr<ProxyListener> {
            ProxyEnvironment env = LibraryProxyEnvironment(info);
            env.dialer = std::make_shared<fakes::HostMapDialer>(fakes::HostMapDialer{{"origin.test", "127.0.0.1"}});
            env.lanMayReachLoopback = lanMayReachLoopback;
            return MakeLibraryListener(kind, std::move(info), env);
        };
        form = TproxyForm::Create(std::move(parts));
    }
    ~FormWiringTest() override
    {
        // Destroy runs only when Create produced a form; the scratch folder is removed after it.
        if (form)
            form->Destroy();
        std::filesystem::remove_all(frame_.folder);
    }

    // Connects from the given source address to the proxy, sends an absolute-URI GET for the fake
    // origin and reads until the proxy closes; "<refused>" means the connect itself failed, while
    // an empty text means the proxy accepted the connection and closed it without an answer.
    std::string Get(const std::string& port, const char* from, const std::string& agent = "a")
    {
        auto client = fakes::ClientFrom(from, std::uint16_t(std::stoi(port)));
        if (!client.IsOpen())
            return "<refused>";
        client.SendAll("GET http://origin.test:" + origin->PortText() + "/ HTTP/1.0\r\nUser-Agent: " + agent +
                       "\r\n\r\n");
        return fakes::ReadUntilClose(client);
    }

    // Read when a listener is made: the form makes all three at once, and a
    // stopped PAC or LAN proxy again at its next bind.
    bool lanMayReachLoopback = true;
    testing_support::FakeFrame frame_;
    // Every request gets kReply, whatever it asks for.
    std::unique_ptr<fakes::FakeOrigin> origin = fakes::FakeOrigin::Http([](const fakes::OriginRequest&) {
        return fakes::OriginReply{kReply, false};
    });
    std::shared_ptr<TproxyForm> form;
};

TEST_F(FormWiringTest, MainProxyRelaysForThisMachine)
{
    const auto port = fakes::FreePortText();
    ASSERT_TRUE(form->BindMain(port));
    EXPECT_EQ(Get(port, "127.0.0.1"), kRelayed);
    EXPECT_EQ(Get(port, "127.0.0.2"), "") << "another machine is disconnected without an answer";
}

TEST_F(FormWiringTest, LanProxyFollowsTheGuidAndBindsAgainAfterStop)
{
    const auto port = fakes::FreePortText();
    ASSERT_TRUE(form->BindTrue2(port));
    // Before SetGuid the LAN proxy holds no token, so even a User-Agent that carries one is turned
    // away.
    EXPECT_EQ(Get(port, "127.0.0.2", "Player tok"), "") << "no guid yet";
    form->SetGuid("tok");
    EXPECT_EQ(Get(port, "127.0.0.2", "Player tok"), kRelayed);
    EXPECT_EQ(Get(port, "127.0.0.1", "Player tok"), "") << "this machine is not a LAN client";

    // After the stop the port refuses connections outright, and binding the same port again
    // succeeds at once.
    EXPECT_EQ(form->StopTrue2(), 0);
    EXPECT_EQ(Get(port, "127.0.0.2", "Player tok"), "<refused>");
    ASSERT_TRUE(form->BindTrue2(port)) << "the port is free again at once";
    EXPECT_EQ(Get(port, "127.0.0.2", "Player tok"), kRelayed);
}

TEST_F(FormWiringTest, PacProxyBindsAndStops)
{
    const auto port = fakes::FreePortText();
    // A port text that is not a number fails the bind without spoiling the bind that follows.
    EXPECT_FALSE(form->BindTrue("not-a-port"));
    ASSERT_TRUE(form->BindTrue(port));
    EXPECT_EQ(Get(port, "127.0.0.1"), kRelayed);
    form->StopTrue();
    // A second stop finds the PAC proxy already stopped and is harmless.
    form->StopTrue();
    EXPECT_EQ(Get(port, "127.0.0.1"), "<refused>");
}

// Each proxy listens and serves where the library's wiring says: main and
// PAC on loopback for this machine alone, the LAN proxy on every address for
// other machines.
TEST_F(FormWiringTest, EachProxyListensAndServesWhereTheLibraryWiresIt)
{
    form->SetGuid("tok");
    struct Case {
        const char* name;
        bool (TproxyForm::*bind)(const std::string&);
        bool listensBeyondLoopback;
        const char* servedFrom;
        const char* refusedFrom;
    };
    const Case cases[] = {
        {"main", &TproxyForm::BindMain, false, "127.0.0.1", "127.0.0.2"},
        {"PAC", &TproxyForm::BindTrue, false, "127.0.0.1", "127.0.0.2"},
        {"LAN", &TproxyForm::BindTrue2, true, "127.0.0.2", "127.0.0.1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto port = fakes::FreePortText();
        // Calls the case's bind member through its pointer, for example BindTrue2 for the LAN row.
        ASSERT_TRUE(((*form).*c.bind)(port));
        TcpSocket beyondLoopback;
        EXPECT_EQ(beyondLoopback.Connect("127.0.0.2", std::uint16_t(std::stoi(port))), c.listensBeyondLoopback);
        EXPECT_EQ(Get(port, c.servedFrom, "Player tok"), kRelayed);
        EXPECT_EQ(Get(port, c.refusedFrom, "Player tok"), "") << "disconnected without an answer";
    }
}

TEST_F(FormWiringTest, LanProxyNeverReachesThisMachine)
{
    // Set before StopTrue2, so the LAN listener made afresh at the next bind reads false.
    lanMayReachLoopback = false;
    form->StopTrue2(); // the next bind makes the LAN listener afresh
    form->SetGuid("tok");
    const auto port = fakes::FreePortText();
    ASSERT_TRUE(form->BindTrue2(port));
    EXPECT_EQ(Get(port, "127.0.0.2", "Player tok"), BadAddressReply("origin.test", origin->PortText()));
    EXPECT_EQ(origin->Connections(), 0);
}

TEST_F(FormWiringTest, ShutdownEndsOpenConnections)
{
    // Reading one byte that never comes holds the tunnel open without the origin sending anything.
    fakes::FakeOrigin silent([](TcpSocket& s) { s.ReceiveExact(1); });
    const auto port = fakes::FreePortText();
    ASSERT_TRUE(form->BindMain(port));
    auto client = fakes::ClientFrom("127.0.0.1", std::uint16_t(std::stoi(port)));
    ASSERT_TRUE(client.SendAll("CONNECT origin.test:" + silent.PortText() + " HTTP/1.1\r\n\r\n"));
    const std::string established = "HTTP/1.1 200 Connection established\r\n\r\n";
    ASSERT_EQ(client.ReceiveExact(established.size()), established);
    // Destroy runs while the tunnel is open; afterwards no worker may still be running and the
    // client's socket must be closed without data.
    form->Destroy();
    EXPECT_EQ(form->threads.Running(), 0u);
    EXPECT_TRUE(fakes::ClosedWithoutData(client));
}

} // namespace
} // namespace flickport
