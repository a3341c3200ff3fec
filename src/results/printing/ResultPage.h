// The composed result page: twelve rich-text parts, each drawn into its own
// region of the page.
#pragma once

#include <QString>

#include <array>

namespace ResultPrinting {

// The parts in the order the page layout takes them; the comment names the
// result window's box each stands for.
enum class Part {
    Body,        // txtInterpretation: the result, flowing over the pages
    Header,      // RichTextBox2: hospital, section and report title, rules
    EndOfReport, // RichTextBox3: last page
    Signature1,  // RichTextBox4: last page
    Signature2,  // RichTextBox5: last page
    Disclaimer,  // RichTextBox6
    DraftNotice, // RichTextBox7
    PrintDate,   // RichTextBox8
    Patient,     // RichTextBox9
    Info,        // RichTextBox10
    Logo1,       // RichTextBox11
    Logo2,       // RichTextBox12
};
inline constexpr int kPartCount = 12;

// The RTF of each part. A part never assigned is empty and draws nothing. The
// result window keeps one for its life: the logos are put in once, when it loads.
struct ResultPage
{
    std::array<QString, kPartCount> parts;

    QString &operator[](Part p) { return parts[static_cast<int>(p)]; }
    // Empties every part but the logos, so nothing of an earlier result stays.
    void clearContent()
    {
        for (int i = 0; i < kPartCount; ++i) {
            if (i != static_cast<int>(Part::Logo1) && i != static_cast<int>(Part::Logo2)) {
                parts[i].clear();
            }
        }
    }
    const QString &operator[](Part p) const { return parts[static_cast<int>(p)]; }
};

} // namespace ResultPrinting
