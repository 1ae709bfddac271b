// SPDX-License-Identifier: GPL-3.0-or-later
// A club reached over TLS on loopback: the server's certificate is checked
// against the authority this machine trusts and the name it is reached by,
// and only then is the role's password asked for.

#include "championship/ClubWorker.h"
#include "tests/championship/ClubFixture.h"
#include "tests/support/CapturedStderr.h"

namespace equilo::testing {
namespace {

class ClubTls : public ClubFixture {
protected:
    ClubTls() : ClubFixture(ThrowawayPostgres::Tls::On) {}

    // The problem joining through the worker's link meets, and what it
    // wrote on stderr meanwhile.
    static std::pair<ClubProblem, std::string> reachThroughLink(const std::string &conninfo)
    {
        ClubProblem problem = ClubProblem::None;
        const std::optional<std::string> said = capturedStderr([&] {
            ClubLink link(conninfo, ClubKeyCost::minimum());
            try {
                link.reach();
            } catch (const ClubUnavailable &unavailable) {
                problem = unavailable.problem();
            }
        });
        return {problem, said.value_or("")};
    }
};

TEST_F(ClubTls, UntrustedCertificateIsRefusedWithItsOwnReason)
{
    struct Case {
        const char *what;
        std::filesystem::path authority;
        std::string host;
        const char *cause; // libpq's words on stderr
    };
    const Case cases[] = {
        {"signed by another authority", server->strangerAuthority(), "localhost",
         "certificate verify failed"},
        {"issued for another name", server->certificateAuthority(), "club.invalid",
         "does not match host name"},
    };
    for (const Case &c : cases) {
        const std::string conninfo = server->tlsConninfo(kRole, kRolePassword, c.authority, c.host);
        const auto [problem, said] = reachThroughLink(conninfo);
        EXPECT_EQ(problem, ClubProblem::CertificateRefused) << c.what << "\n" << said;
        EXPECT_NE(clubProblemText(problem), clubProblemText(ClubProblem::NoServer)) << c.what;
        EXPECT_NE(clubProblemText(problem).find("Сертификат сервера"), std::string::npos) << c.what;
        EXPECT_NE(said.find("equilo: the club cannot be used:"), std::string::npos) << c.what << "\n"
                                                                                    << said;
        EXPECT_NE(said.find(c.cause), std::string::npos) << c.what << "\n" << said;
        // The password is never sent to a server not known to be the club's.
        EXPECT_EQ(problemOpening(server->tlsConninfo(kRole, "not-it", c.authority, c.host)),
                  ClubProblem::CertificateRefused)
            << c.what;
    }
}

TEST_F(ClubTls, TrustedCertificateJoinsOverTls)
{
    const std::filesystem::path authority = server->certificateAuthority();
    const auto [problem, said] = reachThroughLink(server->tlsConninfo(kRole, kRolePassword, authority));
    EXPECT_EQ(problem, ClubProblem::None) << said;
    ClubStore club(server->tlsConninfo(kRole, kRolePassword, authority), ClubKeyCost::minimum());
    EXPECT_EQ(club.clubName(), "Клуб «Кварц»");
    // By its address, which the certificate names too.
    EXPECT_EQ(problemOpening(server->tlsConninfo(kRole, kRolePassword, authority, "127.0.0.1")),
              ClubProblem::None);

    PgConnection raw(server->tlsConninfo(kRole, kRolePassword, authority));
    ASSERT_TRUE(raw.ok()) << raw.errorMessage();
    EXPECT_TRUE(raw.query("SELECT ssl FROM pg_stat_ssl WHERE pid = pg_backend_pid()").boolean(0, 0));
    // The loopback port takes no connection in the clear.
    std::string clear = server->tlsConninfo(kRole, kRolePassword, authority);
    const std::string verified = "sslmode=verify-full";
    clear.replace(clear.find(verified), verified.size(), "sslmode=disable");
    EXPECT_EQ(problemOpening(clear), ClubProblem::Refused);
}

TEST_F(ClubTls, WrongPasswordOverTlsIsAWrongPassword)
{
    const std::filesystem::path authority = server->certificateAuthority();
    const auto [problem, said] = reachThroughLink(server->tlsConninfo(kRole, "not-it", authority));
    EXPECT_EQ(problem, ClubProblem::WrongPassword) << said;
    EXPECT_NE(said.find("password authentication failed"), std::string::npos) << said;
    EXPECT_EQ(problemOpening(server->tlsConninfo("stranger", "x", authority)),
              ClubProblem::WrongPassword);
}

} // namespace
} // namespace equilo::testing
