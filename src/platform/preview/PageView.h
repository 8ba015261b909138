#pragma once

#include <QWidget>

namespace fb::report {

struct Page;

/** One page of the preview, painted from the page model at a zoom (1 is the paper's size). */
class PageView : public QWidget
{
    Q_OBJECT

public:
    explicit PageView(QWidget* parent = nullptr);

    void setPage(const Page* page, const QSizeF& paperMm);
    void setZoom(double zoom);
    double zoom() const { return m_zoom; }
    /** The page's size in pixels at zoom 1 on this screen. */
    QSizeF paperPixels() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const Page* m_page = nullptr;
    QSizeF m_paperMm;
    double m_zoom = 1;
};

} // namespace fb::report
