// Ids of the panel's dialog template, its controls and the banner pictures.
// Shared by the resource script and the panel's code.
#pragma once

#define IDD_PANEL 101

#define IDC_BANNER 1001
#define IDC_VERSION 1002
#define IDC_TOKEN 1003
#define IDC_SAVE_TOKEN 1004
#define IDC_BALANCE 1005
#define IDC_REFRESH_BALANCE 1006
#define IDC_EXCHANGE_FOLDER 1007
#define IDC_BROWSE_FOLDER 1008
#define IDC_EXPORT_DISPLACEMENT 1009
#define IDC_BAKE_GEOMETRY 1010
#define IDC_EXPORT_SEND 1011
#define IDC_PROGRESS 1012
#define IDC_STATUS 1013
#define IDC_DETAIL 1014
#define IDC_SITE_LINK 1015
#define IDC_CONVERSION_LABEL 1016
#define IDC_TARGET_LEGACY 1017
#define IDC_TARGET_CURRENT 1018
#define IDC_JOBS_HINT 1019
#define IDC_JOB_LIST 1020
#define IDC_REFRESH_JOBS 1021
#define IDC_DOWNLOAD_OPEN 1022

// Raw PNG pictures for the banner: 320 x 60 at normal DPI, 640 x 120 above 143 DPI.
#define IDR_BANNER_SMALL 2001
#define IDR_BANNER_LARGE 2002
