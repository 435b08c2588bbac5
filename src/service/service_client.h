// Everything the panel and Export && Send use of the service client.
#pragma once

#include "balance.h"
#include "file_download.h"
#include "http_request.h"
#include "http_result.h"
#include "job_archive.h"
#include "job_display.h"
#include "job_submission.h"
#include "jobs_list.h"
#include "json_find_int.h"
#include "url.h"
#include "winhttp_handles.h"
