// A layout that sets its widgets side by side and starts a new row where the
// width runs out, so a row of buttons never makes its window wider.
#pragma once

#include <QLayout>
#include <vector>

class CFlowLayout : public QLayout
{
public:
    explicit CFlowLayout(int spacing = 4);
    ~CFlowLayout() override;
    CFlowLayout(const CFlowLayout&) = delete;
    CFlowLayout& operator=(const CFlowLayout&) = delete;

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    // Places the items in rect (only measures when !apply); answers the
    // height used.
    int Arrange(const QRect& rect, bool apply) const;

    std::vector<QLayoutItem*> m_items;
    int m_spacing;
};
