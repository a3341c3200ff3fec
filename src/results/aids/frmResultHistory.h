// frmResultHistory: the stored history of one request's reading, listed by
// section; the twin of the previous-results window, shown modally.
#pragma once

#include "results/aids/ResultViewerBase.h"

class frmResultHistory : public ResultViewerBase
{
    Q_OBJECT
    Q_PROPERTY(QString DraftVerified READ draftVerified WRITE setDraftVerified)
    Q_PROPERTY(QString RequestNum READ requestNum WRITE setRequestNum)
    Q_PROPERTY(QString examid READ examid WRITE setExamid)
    Q_PROPERTY(QString SectionType MEMBER SectionType)
    Q_PROPERTY(QString RevenueID MEMBER RevenueID)

public:
    explicit frmResultHistory(QWidget *parent = nullptr);

    QString draftVerified() const { return m_kind; }
    void setDraftVerified(const QString &v) { m_kind = v; }
    QString requestNum() const { return m_requestNum; }
    void setRequestNum(const QString &v) { m_requestNum = v; }
    QString examid() const { return m_examid; }
    void setExamid(const QString &v) { m_examid = v; }

    void Form_Load() override;
    void ShowPrevious() override;
    void optDepartment_Click(int Index) override;
    void grdList_DblClick() override;

    // The section whose history is listed first: its type and revenue code.
    // A window of one section (the result window) hands in its own; without
    // them the program's current section is taken.
    QString SectionType;
    QString RevenueID;

    // The section listed: the section above when the window opened, then the
    // chosen button's; empty for every section. The program's current section
    // stays as it was.
    QString Section;

private:
    QString m_kind;
    QString m_requestNum;
    QString m_examid;
};
