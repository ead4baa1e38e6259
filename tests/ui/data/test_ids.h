/* Ids of the test program's resources (test.rc), shared by the script and
   the tests. */
#ifndef ORV_UI_TEST_IDS_H
#define ORV_UI_TEST_IDS_H

/* Dialog TESTDLG. */
#define IDC_NAME 101
#define IDC_PASSWORD 102
#define IDC_READ_ONLY 103
#define IDC_COMBO 104
#define IDC_DROP_LIST 105
#define IDC_SORTED_LIST 106
#define IDC_PLAIN_LIST 107
#define IDC_OPEN 110
#define IDC_SAVE 111
#define IDC_HIDDEN 112
#define IDC_OFF 113
#define IDC_GROUP 120
#define IDC_FRAME 121
#define IDC_APP_ICON 122
#define IDC_CENTRED 123

/* Dialog MODAL. */
#define IDC_MODAL_VALUE 201

/* The command of F1 in TESTACCEL. */
#define IDM_HELP_KEY 900

/* String table. */
#define IDS_TITLE 1
#define IDS_QUOTED 2

#endif
