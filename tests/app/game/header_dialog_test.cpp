// The header dialog: every field written to its tag and read back, the result buttons,
// the opening fields that an emptied edit leaves alone, the look-up boxes and the texts
// by language.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <vector>

#include "app/game/header_dialog.h"
#include "store/tags/event_data.h"
#include "store/tags/tag_section_reader.h"
#include "tests/app/support/app_test_support.h"

namespace {

// Wraps a TEventData whose OtherTags points at this struct's own vector, so parsed tags without a
// field of their own have somewhere to go. The implicit copy would keep that pointer aimed at the
// original's vector, so each Header is used where it was built.
struct Header {
    std::vector<std::string> otherTags;
    TEventData data;
    Header() { data.OtherTags = &otherTags; }
};

// Builds the dialog for a language, with a callback that returns the given PGN text. The text is
// captured by value so it outlives this call. Only the look-up test passes a game.
TfGuardarPartida Dialog(const char* language = "Castellano", std::string pgn = {}) {
    return TfGuardarPartida(QString::fromLatin1(language), [pgn] { return pgn; });
}

// The tag section written from the header, read into a fresh header.
void WriteAndReadBack(const TEventData& written, Header& back) {
    const std::string section = TagSection(written, "");
    // A "*" result and CRLF are appended so the parser sees a tag section followed by movetext, as
    // in a game file.
    ParseTagSection(section + "*\r\n", back.data);
}

// A round is text ("1.2" stays "1.2"), and what is unknown shows and is written as "?":
// the parts of a new game's date and its round.
TEST(HeaderDialog, RoundsAreTextAndUnknownPartsShowAsQuestionMarks) {
    TfGuardarPartida fresh = Dialog();
    Header empty;
    fresh.FillFromHeader(empty.data);
    // Year, month, day and event year of an empty header all show "?" rather than a number.
    for (QSpinBox* spin : {fresh.seJahr, fresh.seMonat, fresh.seTag, fresh.seAnoEvent}) EXPECT_EQ(spin->text(), "?");
    // An empty round shows as an empty edit, yet it is written as "?" below.
    EXPECT_EQ(fresh.eRunde->text(), "");
    fresh.ReadBackInto(empty.data);
    const std::string section = TagSection(empty.data, "");
    // Read back untouched, the date is written with question marks in every part and is followed
    // directly by the round line, both with CRLF ends.
    EXPECT_NE(section.find("[Date \"????.??.??\"]\r\n[Round \"?\"]\r\n"), std::string::npos) << section;

    // Each round text survives parse, show and write unchanged, including the dotted form and "?"
    // itself.
    for (const char* round : {"1.2", "?", "4"}) {
        Header read;
        // These sections use LF line ends and a blank line before "*"; the parser reads them as it
        // reads the CRLF form.
        ParseTagSection("[Event \"E\"]\n[Round \"" + std::string(round) + "\"]\n\n*", read.data);
        TfGuardarPartida dialog = Dialog();
        dialog.FillFromHeader(read.data);
        EXPECT_EQ(dialog.eRunde->text().toStdString(), round);
        dialog.ReadBackInto(read.data);
        EXPECT_NE(TagSection(read.data, "").find("[Round \"" + std::string(round) + "\"]"), std::string::npos) << round;
    }
    TfGuardarPartida edited = Dialog();
    Header read;
    ParseTagSection("[Event \"E\"]\n[Round \"1.2\"]\n\n*", read.data);
    edited.FillFromHeader(read.data);
    edited.eRunde->setText(QStringLiteral("3.1"));
    edited.ReadBackInto(read.data);
    // An edited round is stored as text in RoundText and written exactly as typed.
    EXPECT_EQ(read.data.RoundText, "3.1");
    EXPECT_NE(TagSection(read.data, "").find("[Round \"3.1\"]"), std::string::npos);
}

TEST(HeaderDialog, EveryFieldIsWrittenToItsTagAndReadBack) {
    // Each row ties an edit's object name to its PGN tag and to the TEventData member that holds
    // it. This lets one loop fill every edit and one check compare through the member pointer.
    const struct { const char* edit; const char* tag; std::string TEventData::*field; } texts[] = {
        {"eQuelle", "Event", &TEventData::Event},         {"eSite", "Site", &TEventData::Site},
        {"eWeiss", "White", &TEventData::White},          {"eSchwarz", "Black", &TEventData::Black},
        {"eSponsor", "EventSponsor", &TEventData::EventSponsor}, {"eSection", "Section", &TEventData::Section},
        {"eStage", "Stage", &TEventData::Stage},          {"eMailB", "WhiteNA", &TEventData::WhiteNA},
        {"eTituloB", "WhiteTitle", &TEventData::WhiteTitle}, {"eTipoB", "WhiteType", &TEventData::WhiteType},
        {"eMailN", "BlackNA", &TEventData::BlackNA},      {"eTituloN", "BlackTitle", &TEventData::BlackTitle},
        {"eTipoN", "BlackType", &TEventData::BlackType},  {"eeco", "ECO", &TEventData::ECO},
        {"eApertura", "Opening", &TEventData::Opening},   {"eVariante", "Variation", &TEventData::Variation},
        {"eSubvariante", "Subvariation", &TEventData::SubVariation}, {"eNic", "Nic", &TEventData::NIC},
        {"eKommentator", "Annotator", &TEventData::Annotator}, {"eTerminacion", "Termination", &TEventData::Termination},
        {"eModo", "Mode", &TEventData::Mode},            {"eRunde", "Round", &TEventData::RoundText},
    };
    // Each spin box sets one number tag or one part of a date. The three parts of a date share one
    // expected tag line, which holds only once all three are set as in the table (1999, 3, 7 gives
    // "1999.03.07").
    const struct { const char* spin; int value; std::uint16_t TEventData::*field; const char* tagLine; } numbers[] = {
        {"seJahr", 1999, &TEventData::Year, "[Date \"1999.03.07\"]"},
        {"seMonat", 3, &TEventData::Month, "[Date \"1999.03.07\"]"},
        {"seTag", 7, &TEventData::Day, "[Date \"1999.03.07\"]"},
        {"seAnoEvent", 1998, &TEventData::EventYear, "[EventDate \"1998.11.30\"]"},
        {"seMesEvent", 11, &TEventData::EventMonth, "[EventDate \"1998.11.30\"]"},
        {"seDiaEvent", 30, &TEventData::EventDay, "[EventDate \"1998.11.30\"]"},
        {"seBoard", 4, &TEventData::BoardNumber, "[Board \"4\"]"},
        {"sewElo", 2710, &TEventData::WhiteElo, "[WhiteElo \"2710\"]"},
        {"seFedB", 2650, &TEventData::WhiteUSCF, "[WhiteUSCF \"2650\"]"},
        {"sesElo", 2690, &TEventData::BlackElo, "[BlackElo \"2690\"]"},
        {"seFedN", 2600, &TEventData::BlackUSCF, "[BlackUSCF \"2600\"]"},
    };
    TfGuardarPartida dialog = Dialog();
    Header shown;
    dialog.FillFromHeader(shown.data);
    for (const auto& c : texts) {
        auto* edit = dialog.findChild<QLineEdit*>(c.edit);
        ASSERT_NE(edit, nullptr) << c.edit;
        // Every edit gets its own object name plus a non-ASCII letter, so a value written to the
        // wrong tag or stripped of its ñ fails.
        edit->setText(QStringLiteral("%1 value ñ").arg(c.edit));
    }
    for (const auto& c : numbers) {
        auto* spin = dialog.findChild<QSpinBox*>(c.spin);
        ASSERT_NE(spin, nullptr) << c.spin;
        spin->setValue(c.value);
    }
    // A draw is chosen so that the result tag is written and read back too.
    dialog.rbRemis->setChecked(true);
    dialog.ReadBackInto(shown.data);
    // The section is kept from the dialog's own header, before the separate re-parse into back.
    const std::string section = TagSection(shown.data, "");

    Header back;
    WriteAndReadBack(shown.data, back);
    for (const auto& c : texts) {
        const std::string value = std::string(c.edit) + " value ñ";
        // The search includes the quotes and the CRLF, so a value that only starts another value
        // cannot match.
        EXPECT_NE(section.find("[" + std::string(c.tag) + " \"" + value + "\"]\r\n"), std::string::npos) << c.tag;
        EXPECT_EQ(back.data.*c.field, value) << c.tag;
    }
    for (const auto& c : numbers) {
        EXPECT_NE(section.find(std::string(c.tagLine) + "\r\n"), std::string::npos) << c.spin;
        // The field is a std::uint16_t compared with the int in the table; every table value fits.
        EXPECT_EQ(back.data.*c.field, c.value) << c.spin;
    }
    EXPECT_NE(section.find("[Result \"1/2-1/2\"]"), std::string::npos);

    // And the read-back header fills a new dialog with the same values.
    TfGuardarPartida again = Dialog();
    // The re-parsed header, not the one the dialog wrote, fills a second dialog, so the check
    // covers the whole round trip.
    again.FillFromHeader(back.data);
    for (const auto& c : texts)
        EXPECT_EQ(again.findChild<QLineEdit*>(c.edit)->text(), QStringLiteral("%1 value ñ").arg(c.edit));
    for (const auto& c : numbers) EXPECT_EQ(again.findChild<QSpinBox*>(c.spin)->value(), c.value) << c.spin;
    EXPECT_TRUE(again.rbRemis->isChecked());
}

TEST(HeaderDialog, ResultButtons) {
    // Only the three exact results pick their own buttons. "*", an empty result and one with a
    // trailing space all fall to rbKeinErgebnis and are written back as "*".
    const struct { const char* result; const char* shown; const char* written; } cases[] = {
        {"1-0", "rbGewinn", "1-0"},   {"1/2-1/2", "rbRemis", "1/2-1/2"}, {"0-1", "rbVerlust", "0-1"},
        {"*", "rbKeinErgebnis", "*"}, {"", "rbKeinErgebnis", "*"},        {"1-0 ", "rbKeinErgebnis", "*"},
    };
    for (const auto& c : cases) {
        // A fresh dialog per row keeps a button checked by the previous row from carrying over.
        TfGuardarPartida dialog = Dialog();
        TEventData header;
        header.Result = c.result;
        dialog.FillFromHeader(header);
        EXPECT_TRUE(dialog.findChild<QRadioButton*>(c.shown)->isChecked()) << c.result;
        dialog.ReadBackInto(header);
        EXPECT_EQ(header.Result, c.written) << c.result;
    }
}

TEST(HeaderDialog, AnEmptiedOpeningEditKeepsTheOldValueButAnEmptiedEventEmptiesIt) {
    TfGuardarPartida dialog = Dialog();
    TEventData header;
    header.Event = "Open";
    header.ECO = "C20";
    header.Opening = "King's pawn";
    header.SubVariation = "x";
    header.NIC = "KP 1";
    header.Annotator = "Me";
    dialog.FillFromHeader(header);
    // Six edits are emptied. Event and annotator take the empty value, while ECO, opening,
    // subvariation and NIC keep what the header held.
    for (QLineEdit* edit : {dialog.eQuelle, dialog.eeco, dialog.eApertura, dialog.eSubvariante, dialog.eNic,
                            dialog.eKommentator})
        edit->clear();
    // Variation starts empty and is given text, so a non-empty opening field still replaces the
    // old value.
    dialog.eVariante->setText(QStringLiteral("Open game"));
    dialog.ReadBackInto(header);
    EXPECT_EQ(header.Event, "");
    EXPECT_EQ(header.Annotator, "");
    EXPECT_EQ(header.ECO, "C20");
    EXPECT_EQ(header.Opening, "King's pawn");
    EXPECT_EQ(header.SubVariation, "x");
    EXPECT_EQ(header.NIC, "KP 1");
    EXPECT_EQ(header.Variation, "Open game");
}

TEST(HeaderDialog, AnUnchangedLatin1ValueKeepsItsBytes) {
    TfGuardarPartida dialog = Dialog();
    TEventData header;
    header.Site = "M\xfclheim";  // Latin-1, as old files have it
    header.Event = "Caf\xe9";
    dialog.FillFromHeader(header);
    // The Latin-1 bytes are shown as the accented letter.
    EXPECT_EQ(dialog.eSite->text(), QStringLiteral("Mülheim"));
    dialog.eQuelle->setText(QStringLiteral("Café Open"));
    dialog.ReadBackInto(header);
    EXPECT_EQ(header.Site, "M\xfclheim");
    // The untouched site keeps its original Latin-1 byte, while the edited event is written as
    // UTF-8.
    EXPECT_EQ(header.Event, "Caf\xc3\xa9 Open");
}

TEST(HeaderDialog, LookUpBoxesFillTheirEditsWhenTicked) {
    // The Queen's Gambit accepted: its Spanish name is abbreviated in the ECO table.
    TfGuardarPartida dialog = Dialog("Castellano", "[Event \"x\"]\n\n1. d4 d5 2. c4 dxc4 3. e4 *\n");
    dialog.cbApertura->setChecked(true);
    // The opening name is expanded from its table abbreviation, as ExpandOpeningAbbreviations
    // does.
    EXPECT_TRUE(dialog.eApertura->text().contains(QStringLiteral("Gambito de Dama aceptado")))
        << dialog.eApertura->text().toStdString();
    EXPECT_FALSE(dialog.eApertura->text().contains(QStringLiteral("GDA")));
    dialog.cbECO->setChecked(true);
    // Only the "D2" prefix is checked, not the full code.
    EXPECT_TRUE(dialog.eeco->text().startsWith(QStringLiteral("D2"))) << dialog.eeco->text().toStdString();
    dialog.cbNic->setChecked(true);
    // The NIC look-up is only checked for giving some text.
    EXPECT_FALSE(dialog.eNic->text().isEmpty());
    // Unticking changes nothing; ticking again looks up again.
    dialog.eeco->setText(QStringLiteral("typed"));
    dialog.cbECO->setChecked(false);
    EXPECT_EQ(dialog.eeco->text(), QStringLiteral("typed"));
    dialog.cbECO->setChecked(true);
    // Ticking again overwrites the typed text with the looked-up code.
    EXPECT_TRUE(dialog.eeco->text().startsWith(QStringLiteral("D2")));
}

TEST(HeaderDialog, TextsByLanguage) {
    const struct {
        const char* language; const char* caption; const char* firstTab; const char* eventTab; const char* cancel;
        const char* site;
    } cases[] = {
        {"Castellano", "Guardar la partida", "Siete etiquetas", "Evento", "&Cancelar", "Lugar"},
        {"English", "Save the game", "Seven Tag Roster", "Event", "&Cancel", "Site"},
        {"Italiano", "Salva la partita", "Sette etichette", "Evento", "&Cancella", "Sede"},
        {"Deutsch", "Save the game", "Seven Tag Roster", "Event", "&Cancel", "Site"},
    };
    // "Deutsch" expects the English texts in every column.
    for (const auto& c : cases) {
        TfGuardarPartida dialog = Dialog(c.language);
        EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8(c.caption)) << c.language;
        EXPECT_EQ(dialog.Tabs->tabText(0), QString::fromUtf8(c.firstTab)) << c.language;
        EXPECT_EQ(dialog.Tabs->tabText(1), QString::fromUtf8(c.eventTab)) << c.language;
        // Every language opens on the first tab.
        EXPECT_EQ(dialog.Tabs->currentIndex(), 0);
        EXPECT_FALSE(dialog.Tabs->isTabVisible(4));  // "Tiempo" has no controls
        // The height is fixed at 326, while the width is only bounded below, so longer texts may
        // widen the dialog.
        EXPECT_EQ(dialog.height(), 326);
        EXPECT_GE(dialog.width(), 420);
        QStringList buttons, labels;
        for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) buttons << button->text();
        for (QLabel* label : dialog.findChildren<QLabel*>()) labels << label->text();
        EXPECT_TRUE(buttons.contains(QString::fromUtf8(c.cancel))) << c.language;
        EXPECT_TRUE(labels.contains(QString::fromUtf8(c.site))) << c.language;
        // "Email" and "ELO" are the same in every language.
        EXPECT_TRUE(labels.contains(QStringLiteral("Email")) && labels.contains(QStringLiteral("ELO"))) << c.language;
    }
}

// Every visible tab lies whole inside the dialog, the last one too, in every language.
TEST(HeaderDialog, NoTabIsCutAtTheDialogsEdge) {
    for (const char* language : {"Castellano", "English", "Italiano"}) {
        TfGuardarPartida dialog = Dialog(language);
        dialog.show();
        ASSERT_TRUE(WaitUntil([&] { return dialog.isVisible(); }));
        QTabBar* bar = dialog.Tabs->tabBar();
        for (int tab = 0; tab < dialog.Tabs->count(); ++tab) {
            if (!dialog.Tabs->isTabVisible(tab)) continue;
            // The tab's rectangle is mapped from the bar's coordinates to the dialog's, so it can
            // be compared with dialog.rect().
            const QRect shown(bar->mapTo(&dialog, bar->tabRect(tab).topLeft()), bar->tabRect(tab).size());
            EXPECT_TRUE(dialog.rect().contains(shown)) << language << " tab " << tab;
            // The second check, against the bar's own width, catches a tab running past the bar
            // even when the dialog itself is wide enough.
            EXPECT_LE(bar->tabRect(tab).right(), bar->width() - 1) << language << " tab " << tab;
        }
    }
}

// Ctrl+Tab and Ctrl+Shift+Tab go round the tabs that show, never onto the hidden one.
TEST(HeaderDialog, CtrlTabGoesRoundTheVisibleTabsOnly) {
    TfGuardarPartida dialog = Dialog("English");
    dialog.show();
    ASSERT_TRUE(WaitUntil([&] { return dialog.isVisible(); }));
    std::vector<int> forward, backward;
    // As many presses as there are tabs (six, indices 0 to 5). From 0, forward gives 1, 2, 3, 5,
    // 0, 1: it skips hidden tab 4 and wraps past 5.
    for (int step = 0; step < dialog.Tabs->count(); ++step) {
        QTest::keyClick(dialog.Tabs, Qt::Key_Tab, Qt::ControlModifier);
        forward.push_back(dialog.Tabs->currentIndex());
    }
    for (int step = 0; step < dialog.Tabs->count(); ++step) {
        // Shift+Tab arrives as Key_Backtab. From tab 1 the backward round gives 0, 5, 3, 2, 1, 0.
        QTest::keyClick(dialog.Tabs, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        backward.push_back(dialog.Tabs->currentIndex());
    }
    EXPECT_EQ(forward, (std::vector<int>{1, 2, 3, 5, 0, 1}));
    EXPECT_EQ(backward, (std::vector<int>{0, 5, 3, 2, 1, 0}));
}

// Each tab of a filled dialog as a picture, for looking at (VELTRANO_SCREENSHOTS=folder).
TEST(HeaderDialog, Screenshots) {
    const QString folder = qEnvironmentVariable("VELTRANO_SCREENSHOTS");
    // Without the variable the test is skipped, not failed.
    if (folder.isEmpty()) GTEST_SKIP() << "VELTRANO_SCREENSHOTS names no folder";
    Header header;
    ParseTagSection("[Event \"Casual game\"]\n[Site \"London\"]\n[Date \"1851.06.21\"]\n[Round \"3\"]\n"
                    "[White \"Anderssen, Adolf\"]\n[Black \"Kieseritzky, Lionel\"]\n[Result \"1-0\"]\n"
                    "[ECO \"C33\"]\n[Opening \"Gambito de Rey aceptado\"]\n[Variation \"Gambito del alfil\"]\n"
                    "[WhiteElo \"2600\"]\n[Annotator \"Veltrano\"]\n[Termination \"normal\"]\n\n*\n",
                    header.data);
    for (const char* language : {"Castellano", "English", "Italiano"}) {
        TfGuardarPartida dialog = Dialog(language);
        dialog.FillFromHeader(header.data);
        dialog.show();
        for (int tab = 0; tab < dialog.Tabs->count(); ++tab) {
            // The hidden tab is left out, so only the shown tabs get a picture.
            if (!dialog.Tabs->isTabVisible(tab)) continue;
            dialog.Tabs->setCurrentIndex(tab);
            // Files are named after the folder, language and tab index, for example
            // header_dialog_English_3.png.
            EXPECT_TRUE(dialog.grab().save(QStringLiteral("%1/header_dialog_%2_%3.png").arg(folder, language).arg(tab)));
        }
    }
}

}  // namespace
