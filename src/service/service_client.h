// Everything the panel and Export && Send use of the service client.
#pragma once

#include "service/balance.h"
#include "service/file_download.h"
#include "service/http_request.h"
#include "service/http_result.h"
#include "service/job_archive.h"
#include "service/job_display.h"
#include "service/job_submission.h"
#include "service/jobs_list.h"
#include "service/url.h"

namespace zv {

}  // namespace zv
