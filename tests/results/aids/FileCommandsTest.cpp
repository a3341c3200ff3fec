// The file commands over a bare result text: Save As by the chosen name's
// ending and the proposed name, Open of rich and plain text, the picture
// commands with a picture, a file that is none, and the clipboard left alone.
#include "results/aids/FileCommands.h"

#include "platform/forms/Dialogs.h"
#include "platform/richtext/RichTextBox.h"
#include "support/forms/DialogScript.h"
#include "support/forms/PromptScript.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using forms::test::DialogScript;
using forms::test::PromptScript;

namespace {

const QString kCaption = u"Dela Cruz, Maria X-Ray Result Form"_s;

class FileCommandsTest : public ::testing::Test
{
protected:
    FileCommandsTest()
    {
        box.setText(u"Normal chest."_s);
        box.setSelStart(0);
        box.setSelLength(6);
        box.setSelBold(true);
        box.setSelStart(13);
    }
    QString path(const QString &name) const { return dir.filePath(name); }
    QByteArray contents(const QString &name) const
    {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString picture()
    {
        QImage image(8, 6, QImage::Format_RGB32);
        image.fill(Qt::blue);
        const QString file = path(u"scan.bmp"_s);
        image.save(file, "BMP");
        return file;
    }
    int pictures() const { return int(box.Text().count(QChar(QChar::ObjectReplacementCharacter))); }

    QTemporaryDir dir;
    richtext::RichTextBox box;
    forms::CommonDialog dialog;
    QString lastFileName;
};

// Rich text only for a name ending in ".rtf" exactly; the name is kept.
TEST_F(FileCommandsTest, SaveAsByTheNamesEnding)
{
    struct Case
    {
        QString name;
        bool rich;
    };
    const Case cases[] = {{u"a.rtf"_s, true}, {u"b.RTF"_s, false}, {u"c.txt"_s, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        DialogScript dialogs;
        dialogs.expectSave(path(c.name));
        ResultAids::SaveAsCommand(box, dialog, kCaption, lastFileName);
        EXPECT_EQ(lastFileName, path(c.name));
        const QByteArray written = contents(c.name);
        EXPECT_EQ(written.startsWith("{\\rtf"), c.rich) << written.toStdString();
        EXPECT_TRUE(written.contains(" chest.")) << written.toStdString();
        const auto &shown = dialogs.shown().at(0).file;
        EXPECT_EQ(shown.fileName, u"ria X-Ray Result Form"_s); // from the 14th character
        EXPECT_EQ(shown.flags, 2050);
        EXPECT_EQ(shown.filters.size(), 3);
    }
}

TEST_F(FileCommandsTest, SaveAsProposalCancelAndFailure)
{
    DialogScript dialogs;
    PromptScript prompts;
    // A caption of 13 characters or fewer proposes nothing; cancel writes nothing.
    dialogs.expectFileCancelled(DialogScript::Kind::Save);
    ResultAids::SaveAsCommand(box, dialog, u"Short Form"_s, lastFileName);
    EXPECT_EQ(dialogs.shown().at(0).file.fileName, QString());
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
    EXPECT_TRUE(lastFileName.isEmpty());

    dialogs.expectSave(path(u"missing/folder/x.rtf"_s));
    prompts.expectContaining(u"The following error has occurred:\nError # 75 - "_s);
    ResultAids::SaveAsCommand(box, dialog, kCaption, lastFileName);
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_EQ(prompts.shown().at(0).title, u"Save As Error"_s);
    EXPECT_EQ(prompts.shown().at(0).icon(), forms::vbCritical);
}

// Any file is read as rich text; one that is not leaves the text untouched.
TEST_F(FileCommandsTest, OpenReadsRichTextOnly)
{
    {
        QFile rich(path(u"in.rtf"_s));
        ASSERT_TRUE(rich.open(QIODevice::WriteOnly));
        rich.write("{\\rtf1\\ansi {\\b Opened} text.\\par}");
        QFile plain(path(u"in.txt"_s));
        ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
        plain.write("Plain words.");
    }
    DialogScript dialogs;
    PromptScript prompts;
    const QString before = box.TextRTF();
    dialogs.expectOpen(path(u"in.txt"_s), 1);
    prompts.expectContaining(u"The following error has occurred:\nError # 32002 - "_s);
    ResultAids::OpenCommand(box, dialog, lastFileName);
    EXPECT_EQ(prompts.shown().at(0).title, u"Open Error"_s);
    EXPECT_EQ(box.TextRTF(), before);
    EXPECT_EQ(lastFileName, path(u"in.txt"_s));

    dialogs.expectFileCancelled(DialogScript::Kind::Open);
    ResultAids::OpenCommand(box, dialog, lastFileName);
    EXPECT_EQ(box.TextRTF(), before);

    dialogs.expectOpen(path(u"in.rtf"_s));
    ResultAids::OpenCommand(box, dialog, lastFileName);
    EXPECT_EQ(box.Text().trimmed(), u"Opened text."_s);
    EXPECT_EQ(dialogs.shown().at(2).file.flags, 4100);
    EXPECT_EQ(dialogs.shown().at(2).file.fileName, QString());
    EXPECT_EQ(prompts.shown().size(), 1);
}

// "Image" puts the picture at the caret and leaves the clipboard as it was; a
// file that holds no picture is refused and the text stays.
TEST_F(FileCommandsTest, ImageAtTheCaretWithoutTheClipboard)
{
    QGuiApplication::clipboard()->setText(u"the user's copy"_s);
    const QString file = picture();
    DialogScript dialogs;
    dialogs.expectOpen(file);
    ResultAids::InsertImageCommand(box, dialog);
    EXPECT_EQ(pictures(), 1);
    EXPECT_TRUE(box.Text().startsWith(u"Normal chest."_s));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"the user's copy"_s);
    EXPECT_EQ(dialogs.shown().at(0).file.title, u"Insert Picture"_s);
    EXPECT_EQ(dialogs.shown().at(0).file.filters.size(), 6);

    PromptScript prompts;
    QFile notPicture(path(u"fake.jpg"_s));
    ASSERT_TRUE(notPicture.open(QIODevice::WriteOnly));
    notPicture.write("not a picture at all");
    notPicture.close();
    const QString before = box.TextRTF();
    dialogs.expectOpen(notPicture.fileName());
    prompts.expectContaining(u"481 "_s);
    ResultAids::InsertImageCommand(box, dialog);
    EXPECT_EQ(prompts.shown().at(0).title, u"iQ Picture Error!"_s);
    EXPECT_TRUE(prompts.shown().at(0).prompt.startsWith(u"481 "_s));
    EXPECT_EQ(box.TextRTF(), before);

    dialogs.expectFileCancelled(DialogScript::Kind::Open);
    ResultAids::InsertImageCommand(box, dialog);
    EXPECT_EQ(pictures(), 1);
}

// The embedded picture is read from its own file: nothing is written beside the
// program.
TEST_F(FileCommandsTest, SelectPictureWritesNoFile)
{
    const QDir programFolder(QCoreApplication::applicationDirPath());
    const auto temporaryPictures
        = [&] { return programFolder.entryList({u"*_temppic.bmp"_s}, QDir::Files).size(); };
    const auto before = temporaryPictures();
    DialogScript dialogs;
    dialogs.expectOpen(picture());
    ResultAids::SelectPictureCommand(box, dialog);
    EXPECT_EQ(pictures(), 1);
    EXPECT_EQ(temporaryPictures(), before);
    EXPECT_EQ(dialogs.shown().at(0).file.title, u"Select Picture"_s);
    EXPECT_EQ(dialogs.shown().at(0).file.flags, 4100);
}

} // namespace
