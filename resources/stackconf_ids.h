/* Resource ids of the configuration console (stackconf), shared by its
   resource script and its code. Only #define lines of numbers or of names
   defined above them, so that the resource reader and a C or C++ compiler
   read the same values. IDOK (1) and IDCANCEL (2) are the system's, and no
   name here is one of the system headers' (IDC_HELP is a cursor there). */
#ifndef ORV_STACKCONF_IDS_H
#define ORV_STACKCONF_IDS_H

/* Images named by number. */
#define IDI_CONSOLE 104 /* the icon at the right of the console */
#define IDCUR_MOVE 106  /* the pointer while a host table entry is moved */

/* Dialog ORVALIS: the frame around the pages. */
#define IDC_CONSOLE_ICON 104     /* the icon, and the hidden button over it */
#define IDC_PAGE_COVER 900       /* covers the page area during a page switch */
#define IDC_HOSTS_LINE_LIST 910  /* every line of the host table file */
#define IDC_DNS_LINE_LIST 920    /* the resolver file's lines; never shown */
#define IDC_LOAD 1000
#define IDC_SAVE 1001
#define IDC_HELP_BUTTON 1002     /* also the command of F1 */
#define IDC_CATEGORY_LIST 1003
#define IDC_PAGE_AREA 1004       /* group box; its text is the page heading */

/* Host Table page. */
#define IDC_HOSTS_ADD 1102
#define IDC_HOSTS_EDIT 1103
#define IDC_HOSTS_DELETE 1104
#define IDC_HOSTS_SWITCH 1105
#define IDC_HOSTS_NAME 1106
#define IDC_HOSTS_ADDRESS 1107
#define IDC_HOSTS_ALIASES 1110
#define IDC_HOSTS_COMMENT 1111
#define IDC_HOSTS_ENTRY_LIST 1112
#define IDC_HOSTS_NAME_LABEL 1114
#define IDC_HOSTS_ADDRESS_LABEL 1115
#define IDC_HOSTS_ALIASES_LABEL 1116
#define IDC_HOSTS_COMMENT_LABEL 1117
#define IDC_HOSTS_LIST_LABEL 1118
#define IDC_HOSTS_FIRST IDC_HOSTS_ADD
#define IDC_HOSTS_LAST IDC_HOSTS_LIST_LABEL

/* Domain Name Info page. */
#define IDC_DNS_DOMAIN 1201
#define IDC_DNS_DOMAIN_LABEL 1202
#define IDC_DNS_PRIMARY 1203
#define IDC_DNS_BACKUP 1204
#define IDC_DNS_SECOND_BACKUP 1205
#define IDC_DNS_PRIMARY_LABEL 1206
#define IDC_DNS_BACKUP_LABEL 1207
#define IDC_DNS_SECOND_BACKUP_LABEL 1208
#define IDC_DNS_NOTE_FRAME 1209
#define IDC_DNS_NOTE 1210
#define IDC_DNS_FIELDS_FRAME 1211
#define IDC_DNS_OPTIONAL_GROUP 1212
#define IDC_DNS_FIRST IDC_DNS_DOMAIN
#define IDC_DNS_LAST IDC_DNS_OPTIONAL_GROUP

/* IP Address page. */
#define IDC_IP_ADDRESS 1301
#define IDC_IP_ADDRESS_LABEL 1302
#define IDC_IP_NETMASK 1303
#define IDC_IP_NETMASK_LABEL 1304
#define IDC_IP_ROUTER 1305
#define IDC_IP_ROUTER_LABEL 1306
#define IDC_IP_NOTE 1307
#define IDC_IP_FIELDS_FRAME 1308
#define IDC_IP_NOTE_FRAME 1309
#define IDC_IP_FIRST IDC_IP_ADDRESS
#define IDC_IP_LAST IDC_IP_NOTE_FRAME

/* Environment page. */
#define IDC_ENV_NAMES_LABEL 1700
#define IDC_ENV_VALUES_LABEL 1701
#define IDC_ENV_NAMES 1702
#define IDC_ENV_VALUES 1703
#define IDC_ENV_ADD 1704
#define IDC_ENV_EDIT 1705
#define IDC_ENV_DELETE 1706
#define IDC_ENV_LISTS_FRAME 1707
#define IDC_ENV_NOTE_FRAME 1708
#define IDC_ENV_NOTE 1709
#define IDC_ENV_FIRST IDC_ENV_NAMES_LABEL
#define IDC_ENV_LAST IDC_ENV_NOTE

/* Dialog ABOUT: where the program paints its frames and writes its texts. */
#define IDC_ABOUT_TOP_FRAME 501
#define IDC_ABOUT_CONTACT_FRAME 502
#define IDC_ABOUT_INNER_FRAME 503
#define IDC_ABOUT_OUTER_FRAME 504
#define IDC_ABOUT_DESCRIPTION 505
#define IDC_ABOUT_VERSION 506
#define IDC_ABOUT_COPYRIGHT 507
#define IDC_ABOUT_PICTURE 508

/* String table. */
#define IDS_CAPTION 1
#define IDS_COULD_NOT_WRITE 6
#define IDS_FAILED_TO_OPEN 7
#define IDS_HOSTS_HEADING 8
#define IDS_DNS_HEADING 9
#define IDS_IP_HEADING 10
#define IDS_NAMESERVER_DOT 11
#define IDS_HOST_NOT_FOUND 12
#define IDS_RESTART_QUESTION 13
#define IDS_APPS_STILL_ACTIVE 14
#define IDS_HOST_NAME_SPACES 15
#define IDS_HOST_NAME_DOT 16
#define IDS_DOMAIN_SPACES 22
#define IDS_DOMAIN_NO_DOT 23
#define IDS_DOMAIN_DOT 24
#define IDS_ETC_NOT_FOUND 27
#define IDS_ETC_NO_ACCESS 28
#define IDS_ENV_HEADING 35

#endif
