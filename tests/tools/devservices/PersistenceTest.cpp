// The state folder: settings, orders, feedback and the request log survive a
// restart on the same folder; each start is a new run whose counts begin at
// zero; a state file that is not the services' own is refused and left alone.
#include "tests/tools/devservices/DevServicesFixture.h"

#include <fstream>
#include <gmock/gmock.h>
#include <sstream>

namespace bc {
namespace {

using ::testing::HasSubstr;

// Relies on RestartServices, which destroys the old services before opening new ones on the same
// folder. The port may differ afterwards, so a client made before a restart must not be used after
// it.
class PersistenceTest : public test::DevServicesFixture {};

TEST_F(PersistenceTest, SettingsOrdersAndTheRequestLogOutliveARestart) {
    services->SetHeartbeat(90);
    services->SetConfig(JObject::Parse(R"({"SupportShare":true})"));
    services->SetRedPoint(true);
    const JTokenPtr created =
        Result("Order.CreateOrder", "{" + test::Player() + R"(,"id":180,"count":1,"payType":"desktop"})");
    const std::string orderId = (*created)["orderId"]->AsString();
    // One order is paid and the next is left unpaid, so that both states have to survive the
    // restart.
    ASSERT_TRUE(services->MarkPaid(orderId));
    const std::string waiting = (*Result(
        "Order.CreateOrder", "{" + test::Player() + R"(,"id":177,"count":1,"payType":""})"))["orderId"]
                                    ->AsString();

    // Result needs no change after this, as it makes a new client with the current port for each
    // call.
    RestartServices();

    EXPECT_EQ(services->Heartbeat(), 90);
    EXPECT_EQ(services->Config()->ToString(), R"({"SupportShare":true})");
    EXPECT_TRUE(services->RedPoint());
    // Checked first because FindOrder's result is dereferenced next.
    ASSERT_EQ(services->Orders().size(), 2u);
    EXPECT_EQ(services->FindOrder(waiting)->state, DevOrder::State::Created);
    // The order paid before the restart is handed over after it, once.
    const JTokenPtr due = Result("Order.GetPayResult", "{" + test::Player() + "}");
    ASSERT_EQ(due->Count(), 1);
    // The goods of product 180, ordered and paid in the earlier run.
    EXPECT_EQ((*due)[0]->Get("payload")->ToString(), "[12000]");
    // A new run: its own count and list, the earlier run's requests kept.
    EXPECT_EQ(services->RequestCount("Order.CreateOrder"), 0);
    EXPECT_EQ(services->Requests("Order.CreateOrder")->Count(), 0);
    // The second argument widens the list to earlier runs: none of this run's requests is an
    // Order.CreateOrder yet, so both entries are from before the restart.
    const JArrayPtr all = services->Requests("Order.CreateOrder", true);
    ASSERT_EQ(all->Count(), 2);
    // Run numbers grow from start to start. The right-hand side needs a request of this run, which
    // the Order.GetPayResult call above supplied.
    EXPECT_LT((*all)[0]->Get("run")->OptLong(0), (*(services->Requests("*")))[0]->Get("run")->OptLong(0));
    // Order ids go on from where they were.
    const std::string next = (*Result(
        "Order.CreateOrder", "{" + test::Player() + R"(,"id":177,"count":1,"payType":""})"))["orderId"]
                                 ->AsString();
    // Numbering that began again with each run could give out an id that a stored order already
    // has.
    EXPECT_NE(next, orderId);
    EXPECT_NE(next, waiting);
}

TEST_F(PersistenceTest, FeedbackLeftOnThePageIsKept) {
    httplib::Client client = Client();
    const auto sent = client.Post("/feedback", httplib::Params{{"appId", "burger-counter"},
                                                               {"udid", "d1"},
                                                               {"uid", "u1"},
                                                               {"message", "More pickles <please>"}});
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->status, 200);
    EXPECT_THAT(sent->body, HasSubstr("Thank you"));

    RestartServices();

    ASSERT_EQ(services->FeedbackMessages()->Count(), 1);
    // A second client, because the first one still holds the port from before the restart.
    httplib::Client again = Client();
    const auto mine = again.Get("/feedback?appId=burger-counter&udid=d1&uid=u1");
    ASSERT_TRUE(mine);
    // The page shows the message with its angle brackets escaped, so it appears as text and not as
    // markup.
    EXPECT_THAT(mine->body, HasSubstr("More pickles &lt;please&gt;"));
    // Same app and account but another device: the account alone does not open someone's messages.
    const auto theirs = again.Get("/feedback?appId=burger-counter&udid=d2&uid=u1");
    ASSERT_TRUE(theirs);
    EXPECT_THAT(theirs->body, ::testing::Not(HasSubstr("pickles")));
}

TEST_F(PersistenceTest, TheFeedbackPageEscapesWhatItIsGivenAndRefusesAnEmptyMessage) {
    httplib::Client client = Client();
    // The "udid" decodes to "><script>x()</script>. Put into the page unescaped, its quote and
    // bracket could end an attribute and start an element.
    const auto page = client.Get("/feedback?appId=a&udid=%22%3E%3Cscript%3Ex()%3C%2Fscript%3E&uid=");
    ASSERT_TRUE(page);
    EXPECT_THAT(page->get_header_value("Content-Type"), HasSubstr("text/html"));
    EXPECT_THAT(page->body, ::testing::Not(HasSubstr("<script>")));
    EXPECT_THAT(page->body, HasSubstr("&quot;&gt;&lt;script&gt;"));
    const auto empty =
        client.Post("/feedback", httplib::Params{{"appId", "a"}, {"udid", "d"}, {"message", ""}});
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->status, 400);
    EXPECT_EQ(services->FeedbackMessages()->Count(), 0);
}

TEST(DevServicesState, AFileThatIsNotTheirStateIsRefusedAndLeftAsItIs) {
    test::TempDir dir;
    const std::string text = "these are somebody's notes, not a database\n";
    // The temporary stream is destroyed at the end of this statement, so the text is on file
    // before the services open it.
    std::ofstream(dir / DevServices::STATE_FILE) << text;
    try {
        // The constructor already reads the state file, so the refusal comes without Start being
        // called.
        DevServices services(dir.path());
        ADD_FAILURE() << "opened";
    } catch (const DevServicesError& e) {
        EXPECT_THAT(e.what(), HasSubstr(DevServices::STATE_FILE));
        EXPECT_THAT(e.what(), HasSubstr("not a database"));
    }
    // Read back in full: a refused file must not have been emptied, replaced or added to.
    std::ifstream in(dir / DevServices::STATE_FILE);
    std::stringstream kept;
    kept << in.rdbuf();
    EXPECT_EQ(kept.str(), text);
}

TEST(DevServicesState, ACatalogueThatCannotBeUsedIsRefusedAndTheOldOneKept) {
    test::TempDir dir;
    DevServices services(dir.path());
    // Index 2 is product 179, which the message calls entry 3 because it counts from 1.
    JArrayPtr catalogue = DevServices::DefaultCatalogue();
    (*catalogue)[2]->AsObject()->Remove("payload");
    try {
        services.SetCatalogue(catalogue);
        ADD_FAILURE() << "taken";
    } catch (const DevServicesError& e) {
        EXPECT_THAT(e.what(), HasSubstr("catalogue entry 3 (id 179): \"payload\" is missing"));
    }
    // The comparison needs DefaultCatalogue to build a new array for each call; with a shared one,
    // the removal above would change the expected text too.
    EXPECT_EQ(services.Catalogue()->ToString(), DevServices::DefaultCatalogue()->ToString());
}

} // namespace
} // namespace bc
