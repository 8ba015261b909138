#pragma once

#include <QString>

namespace fb::report {

struct PageModel;

/**
 * Laid-out pages saved as JSON, so that a report can be opened in the preview again as it was
 * printed (the PDF keeps no model to reopen). Both raise ReportFileError naming the file.
 */
void savePageModel(const PageModel& model, const QString& path);
PageModel loadPageModel(const QString& path);

} // namespace fb::report
