/* Control ids of the dialog the shared host cases run (host_contract.rc). */
#define IDC_CONTRACT_NAME_LABEL 100
#define IDC_CONTRACT_NAME 101
#define IDC_CONTRACT_PASSWORD 102
#define IDC_CONTRACT_UPPER 103
#define IDC_CONTRACT_COMBO 104
#define IDC_CONTRACT_DROP_LIST 105
#define IDC_CONTRACT_PAGE_TEXT 106
#define IDC_CONTRACT_PAGE_FIELD 107
#define IDC_CONTRACT_FRAME 110
#define IDC_CONTRACT_LIST 111
#define IDC_CONTRACT_SORTED_LIST 112
#define IDC_CONTRACT_SORTED_COMBO 113
#define IDC_CONTRACT_BACK 120
#define IDC_CONTRACT_RUN 9
/* The Win32 host's lists fed by a model (tests/win32/model_list_test.cpp). */
#define IDC_MODEL_LIST 200
#define IDC_MODEL_COMBO 201
#define IDC_MODEL_AFTER 202
