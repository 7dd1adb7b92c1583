/*
 * Checks the about window: how a site or mail address becomes a link, that the window shows its
 * version and date and reports both links through LinkOpened, and that Escape and the OK button
 * close it.
 */
#include "extras/about_window.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace corvane {
namespace {

TEST(AboutLinks, SiteAsItIsMailWithItsPrefix) {
  struct Case {
    const char* address;
    bool mail;
    const char* url;
  } cases[] = {
      {"https://corvane-cards.org", false, "https://corvane-cards.org"},
      {"corvane-cards.org", false, "http://corvane-cards.org"},
      {"team@corvane-cards.org", true, "mailto:team@corvane-cards.org"},
      {" mailto:team@corvane-cards.org ", true, "mailto:team@corvane-cards.org"},
  };
  // A bare site gets the http scheme; a mail address gets the mailto prefix, loses surrounding
  // spaces, and an existing prefix is not doubled.
  for (const Case& c : cases) EXPECT_EQ(AboutLinkUrl(c.address, c.mail).toString(), QString(c.url)) << c.address;
}

TEST(AboutWindow, ShowsTheVersionAndOpensItsLinks) {
  TFormAbout about(0);
  about.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
  EXPECT_EQ(about.windowTitle(), "About");
  EXPECT_EQ(about.VersionLabel()->text(), "V 5.7f");
  EXPECT_TRUE(about.findChild<QLabel*>("LabelDate")->text().contains("2026"));
  bool unknownAuthor = false;
  // True if any label reads "Unknown".
  for (QLabel* label : about.findChildren<QLabel*>()) unknownAuthor |= label->text() == "Unknown";
  EXPECT_TRUE(unknownAuthor);

  // Each emission is recorded with its URL as first argument, in click order.
  QSignalSpy opened(&about, &TFormAbout::LinkOpened);
  for (QLabel* link : {about.SiteLabel(), about.MailLabel()}) {
    ASSERT_TRUE(link->isVisible());
    // The link runs across the label's text; a click at its middle follows it.
    QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center());
  }
  ASSERT_EQ(opened.count(), 2);
  EXPECT_EQ(opened[0][0].toUrl(), QUrl("https://corvane-cards.org"));
  EXPECT_EQ(opened[1][0].toUrl(), QUrl("mailto:team@corvane-cards.org"));

  QTest::keyClick(&about, Qt::Key_Escape);
  EXPECT_FALSE(about.isVisible());
}

TEST(AboutWindow, OkCloses) {
  TFormAbout about(1);
  about.show();
  QPushButton* ok = about.findChild<QPushButton*>("Button1");
  ASSERT_NE(ok, nullptr);
  QTest::mouseClick(ok, Qt::LeftButton);
  EXPECT_EQ(about.result(), QDialog::Accepted);
}

}  // namespace
}  // namespace corvane
