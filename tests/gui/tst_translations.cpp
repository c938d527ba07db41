// SPDX-FileCopyrightText: 2026 The Kormeth developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Qt's own words (the message box's button, the text box's menu) in the
// desktop's language; the game's own words as they are in every language.
#include "timingrun.h"
#include "windowdriver.h"

#include <QMenu>
#include <QRegularExpression>
#include <QTest>
#include <QTranslator>

using namespace kormeth;
using namespace kormeth::testing;

namespace {

// A menu or button text as read aloud: no mnemonic, no shortcut.
QString plain(QString text)
{
    // The order matters: the bracketed mnemonic has to go while its ampersand is still there, or
    // "(A)" would remain. "全选(&A)\tCtrl+A" becomes "全选", and "Select &All\tCtrl+A" becomes "Select
    // All".
    text = text.section(QLatin1Char('\t'), 0, 0);
    text.remove(QRegularExpression(QStringLiteral("\\(&.\\)")));
    return text.remove(QLatin1Char('&'));
}

// Words as read from a live window, after plain(). A word that was not found stays empty and so
// fails the comparison with the expected one.
struct QtWords
{
    QString ok;
    QString selectAll;
};

QtWords shownByTheWindow()
{
    WindowDriver driver;
    QtWords words;
    // The caller owns the menu that createStandardContextMenu returns. Declared after driver, it
    // is deleted before the window.
    std::unique_ptr<QMenu> menu(driver.text1()->createStandardContextMenu());
    for (const QAction* action : menu->actions()) {
        // The entry is found by its shortcut, since its wording is the very thing that changes
        // with the language.
        if (action->text().endsWith(QKeySequence(QKeySequence::SelectAll).toString())) {
            words.selectAll = plain(action->text());
        }
    }
    driver.clickStart(1000.0F);
    driver.setElapsed(11.0F);
    // The button is read while the box is open, through a callback that fills words before it is
    // returned. If no box appears, ok stays empty.
    driver.clickEnd(
        [&](QMessageBox& box) { words.ok = plain(box.button(QMessageBox::Ok)->text()); });
    return words;
}

// The game's own texts, the same whatever Qt's language.
void checkTheGamesOwnTexts()
{
    // Builds its own window, so nothing carries over from shownByTheWindow. A failing QCOMPARE
    // returns from this helper only; both callers therefore call it last.
    WindowDriver driver;
    QCOMPARE(driver.window->windowTitle(), QStringLiteral("Kormeth"));
    QCOMPARE(driver.command1()->text(), QStringLiteral("启  动"));
    QCOMPARE(driver.command2()->text(), QStringLiteral("计时结束"));
    driver.clickStart(1000.0F);
    // Half a second short of 11, hence the -0.5 passed to resultText below.
    driver.setElapsed(10.5F);
    QString message;
    driver.clickEnd([&](QMessageBox& box) { message = box.text(); });
    QCOMPARE(message, QStringLiteral(" any key to continue"));
    QCOMPARE(driver.text1()->text(), QString::fromStdString(TimingRun::resultText(-0.5F)));
}

void removeQtTranslations()
{
    // Finds only translators that have the application as an ancestor. findChildren returns a
    // separate list, so deleting them during the walk does not disturb it.
    for (QTranslator* translator : qApp->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

} // namespace

// Checks Qt's words twice over: for language lists given row by row, and for the language the
// process was started under.
class TranslationsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void qtWordsFollowTheLocale_data();
    void qtWordsFollowTheLocale();
    void qtWordsFollowTheSystemLanguage();
};

void TranslationsTest::initTestCase()
{
    WindowDriver::prepareApplication();
}

void TranslationsTest::cleanup()
{
    // Qt Test calls this after each data row as well as each test function. Otherwise a translator
    // from the Traditional Chinese row could still supply "確定" in the English row.
    removeQtTranslations();
}

void TranslationsTest::qtWordsFollowTheLocale_data()
{
    // Names and types must match the QFETCH lines, and each row streams its values in this column
    // order.
    QTest::addColumn<QStringList>("uiLanguages");
    QTest::addColumn<QString>("ok");
    QTest::addColumn<QString>("selectAll");

    const QString zh = QStringLiteral("zh_CN");
    QTest::newRow("Simplified Chinese") << QStringList{zh} << "确定"
                                        << "全选";
    QTest::newRow("Traditional Chinese") << QStringList{QStringLiteral("zh_TW")} << "確定"
                                         << "全部選擇";
    QTest::newRow("English") << QStringList{QStringLiteral("en_US")} << "OK"
                             << "Select All";
    QTest::newRow("C") << QStringList{QStringLiteral("C")} << "OK"
                       << "Select All";
    // With no translation to load, Qt's source texts show, and these are English.
    QTest::newRow("a language Qt has no words in") << QStringList{QStringLiteral("tlh")} << "OK"
                                                   << "Select All";
    // An empty list must be accepted too, and ends in the same English texts.
    QTest::newRow("no language at all") << QStringList{} << "OK"
                                        << "Select All";
    // LANGUAGE=tlh:zh_CN, as a desktop lists its languages.
    QTest::newRow("Chinese after a language Qt has no words in")
        << QStringList{QStringLiteral("tlh"), zh} << "确定"
        << "全选";
    // The search has to pass over more than one language without words, not just the first.
    QTest::newRow("Chinese after two without words")
        << QStringList{QStringLiteral("xx"), QStringLiteral("tlh"), zh} << "确定"
        << "全选";
    // The first language that has words wins, even when the next is a variant of the same one.
    QTest::newRow("Traditional before Simplified")
        << QStringList{QStringLiteral("zh_TW"), zh} << "確定"
        << "全部選擇";
    // English must end the search although its words are the source texts; going on to zh_CN would
    // give "确定".
    QTest::newRow("English before Chinese") << QStringList{QStringLiteral("en_US"), zh} << "OK"
                                            << "Select All";
}

void TranslationsTest::qtWordsFollowTheLocale()
{
    QFETCH(QStringList, uiLanguages);
    QFETCH(QString, ok);
    QFETCH(QString, selectAll);

    // Installed before any window is built, so texts translated during construction are covered as
    // well.
    installQtTranslation(uiLanguages);
    const QtWords words = shownByTheWindow();
    QCOMPARE(words.ok, ok);
    QCOMPARE(words.selectAll, selectAll);
    checkTheGamesOwnTexts();
}

// Run under LANG=zh_CN.UTF-8 and under C.UTF-8, which Windows (and Wine)
// calls en_US: what main() sets up follows the desktop's language.
void TranslationsTest::qtWordsFollowTheSystemLanguage()
{
    const QString language = QLocale::system().name();
    const QHash<QString, QtWords> expected = {
        {QStringLiteral("zh_CN"), {QStringLiteral("确定"), QStringLiteral("全选")}},
        {QStringLiteral("C"), {QStringLiteral("OK"), QStringLiteral("Select All")}},
        {QStringLiteral("en_US"), {QStringLiteral("OK"), QStringLiteral("Select All")}},
    };
    // Checked before the lookups: on a const hash, operator[] returns a default QtWords for an
    // unknown key, and the comparisons would fail against empty strings without naming the
    // language.
    QVERIFY2(expected.contains(language), qPrintable(language));

    // Called again although initTestCase did so, because cleanup has since removed the
    // application's translators after the earlier rows.
    WindowDriver::prepareApplication();
    const QtWords words = shownByTheWindow();
    QCOMPARE(words.ok, expected[language].ok);
    QCOMPARE(words.selectAll, expected[language].selectAll);
    checkTheGamesOwnTexts();
}

QTEST_MAIN(TranslationsTest)
#include "tst_translations.moc"
