// The text document that rich text lives in.
#pragma once

#include <QTextDocument>

namespace richtext {

// A QTextDocument that never loads a resource by itself. A plain QTextDocument
// reads any local file that an image name points at; ours shows only the
// pictures that were put into it (by the RTF reader or by picture insertion).
class Document : public QTextDocument
{
    Q_OBJECT
public:
    explicit Document(QObject *parent = nullptr);

protected:
    QVariant loadResource(int type, const QUrl &name) override;
};

// The default tab stop of result text: half an inch (720 twips).
inline constexpr int kDefaultTabTwips = 720;

// Puts the defaults that every rich-text document of ours starts from on doc:
// default tab stops of 720 twips.
void applyDocumentDefaults(QTextDocument &doc);

} // namespace richtext
