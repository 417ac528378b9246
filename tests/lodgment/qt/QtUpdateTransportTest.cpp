// The network side of the web update refuses what it must not fetch before anything is sent.
#include <gtest/gtest.h>

#include "lodgment/qt/QtUpdateTransport.h"

namespace ovix::qt {
namespace qtupdatetransporttest_cpp {

TEST(QtUpdateTransport, FetchesOnlyHttpsAddressesInASession) {
  QtUpdateTransport transport;
  int status = 0;
  long long length = 0;
  char buffer[16];
  EXPECT_FALSE(transport.Open("https://127.0.0.1:1/ovixupdate.txt", status, length));  // no session yet
  EXPECT_EQ(transport.Read(buffer, sizeof buffer), -1);
  ASSERT_TRUE(transport.OpenSession({}, {}, {}));
  for (const char* address : {"http://127.0.0.1:1/ovixupdate.txt", "file:///etc/passwd", "ftp://127.0.0.1/x", "not an address"}) {
    EXPECT_FALSE(transport.Open(address, status, length)) << address;
  }
  // Nothing listens on port 1 of this machine: no answer, no status.
  EXPECT_FALSE(transport.Open("https://127.0.0.1:1/ovixupdate.txt", status, length));
  transport.CloseSession();
}

}  // namespace qtupdatetransporttest_cpp
}  // namespace ovix::qt
