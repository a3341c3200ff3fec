// frmFilmsWasteEntry: "Films Wasted Entry", the wasted films of a request,
// posted as film stock lines at the site that records them.
#pragma once

#include "films/FilmCorrectionForm.h"

class frmFilmsWasteEntry : public films::FilmCorrectionForm
{
    Q_OBJECT
public:
    explicit frmFilmsWasteEntry(QWidget *parent = nullptr);

    void Form_Load() override;

protected:
    std::optional<db::Row> loadRequest() override;
    void requestLoaded(const db::Row &request) override;
    bool savesHere() const override;
    void save(const QList<int> &counts, const std::optional<films::FilmStock> &stock) override;
};
