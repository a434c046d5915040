/* Looks at the windows of a running program from beside it, for the end-to-end
 * tests. Reads one command a line from standard input and answers each with
 * one line of JSON; with arguments it runs that one command and ends.
 *
 *   windows EXE-NAME     top-level windows of the processes of that name,
 *                        each with its child windows; sends the program no
 *                        message, so the texts are the windows' own captions
 *   full EXE-NAME        the same, with each window's text as the window gives
 *                        it (the content of an edit box) and whether it answers
 *   chars HWND TEXT      posts TEXT (UTF-8) to the window as typed characters
 *   tree HWND            the items of a tree view that are in view (expanded
 *                        to), in order, each with its text, depth, screen
 *                        rectangle and state
 *   quit
 */
#include <windows.h>
#include <commctrl.h>
#include <tlhelp32.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static char out[1 << 16];
static size_t outLength;

static void put(const char* s) {
    size_t room = outLength < sizeof out - 1 ? sizeof out - 1 - outLength : 0;
    size_t n = strlen(s);
    if (n > room) n = room;
    memcpy(out + outLength, s, n);
    outLength += n;
    out[outLength] = 0;
}

static void putf(const char* format, ...) {
    char buffer[512];
    va_list args;
    va_start(args, format);
    vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    put(buffer);
}

static void putString(const wchar_t* text) {
    char utf8[4096];
    int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof utf8, NULL, NULL);
    if (n <= 0) utf8[0] = 0;
    put("\"");
    for (const unsigned char* p = (const unsigned char*)utf8; *p; ++p) {
        if (*p == '"' || *p == '\\') {
            char e[3] = {'\\', (char)*p, 0};
            put(e);
        } else if (*p < 0x20) {
            putf("\\u%04x", *p);
        } else {
            char c[2] = {(char)*p, 0};
            put(c);
        }
    }
    put("\"");
}

static void flushLine(void) {
    put("\n");
    DWORD written;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), out, (DWORD)outLength, &written, NULL);
    FlushFileBuffers(GetStdHandle(STD_OUTPUT_HANDLE));
    outLength = 0;
    out[0] = 0;
}

static void putRect(const char* name, RECT r) {
    putf("\"%s\":[%ld,%ld,%ld,%ld]", name, r.left, r.top, r.right - r.left, r.bottom - r.top);
}

static int full;

static void putWindow(HWND hwnd) {
    wchar_t text[2048];
    wchar_t cls[256];
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    GetClassNameW(hwnd, cls, 256);
    text[0] = 0;
    if (full) {
        /* WM_GETTEXT reaches the edit boxes of another process too. */
        SendMessageTimeoutW(hwnd, WM_GETTEXT, 2048, (LPARAM)text, SMTO_ABORTIFHUNG, 2000, NULL);
    } else {
        GetWindowTextW(hwnd, text, 2048);
    }
    RECT r;
    GetWindowRect(hwnd, &r);
    POINT origin = {0, 0};
    ClientToScreen(hwnd, &origin);
    RECT client;
    GetClientRect(hwnd, &client);
    putf("{\"hwnd\":%lu,\"pid\":%lu,\"class\":", (unsigned long)(ULONG_PTR)hwnd, pid);
    putString(cls);
    put(",\"text\":");
    putString(text);
    putf(",\"visible\":%s,\"enabled\":%s,", IsWindowVisible(hwnd) ? "true" : "false",
         IsWindowEnabled(hwnd) ? "true" : "false");
    putRect("rect", r);
    putf(",\"client\":[%ld,%ld,%ld,%ld]", origin.x, origin.y, client.right, client.bottom);
    if (full) {
        DWORD_PTR answer = 0;
        BOOL responding = SendMessageTimeoutW(hwnd, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 2000, &answer) != 0;
        putf(",\"responding\":%s", responding ? "true" : "false");
    }
}

static BOOL CALLBACK eachChild(HWND hwnd, LPARAM first) {
    if (!*(int*)first) put(",");
    *(int*)first = 0;
    putWindow(hwnd);
    put("}");
    return TRUE;
}

struct Wanted {
    DWORD pids[64];
    int count;
    int first;
};

static BOOL CALLBACK eachTopLevel(HWND hwnd, LPARAM param) {
    struct Wanted* w = (struct Wanted*)param;
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    for (int i = 0; i < w->count; ++i) {
        if (w->pids[i] != pid) continue;
        if (!w->first) put(",");
        w->first = 0;
        putWindow(hwnd);
        put(",\"children\":[");
        int firstChild = 1;
        EnumChildWindows(hwnd, eachChild, (LPARAM)&firstChild);
        put("]}");
        break;
    }
    return TRUE;
}

static void listWindows(const wchar_t* exeName) {
    struct Wanted w;
    w.count = 0;
    w.first = 1;
    HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32W e;
    e.dwSize = sizeof e;
    if (snap != INVALID_HANDLE_VALUE && Process32FirstW(snap, &e)) {
        do {
            if (lstrcmpiW(e.szExeFile, exeName) == 0 && w.count < 64) w.pids[w.count++] = e.th32ProcessID;
        } while (Process32NextW(snap, &e));
    }
    if (snap != INVALID_HANDLE_VALUE) CloseHandle(snap);
    put("{\"processes\":[");
    for (int i = 0; i < w.count; ++i) putf("%s%lu", i ? "," : "", w.pids[i]);
    put("],\"windows\":[");
    EnumWindows(eachTopLevel, (LPARAM)&w);
    put("]}");
    flushLine();
}

static void postChars(HWND hwnd, const wchar_t* text) {
    for (const wchar_t* p = text; *p; ++p) PostMessageW(hwnd, WM_CHAR, *p, 1);
    put("{\"ok\":true}");
    flushLine();
}

/* A tree view's items live in its own process: the item and rectangle
 * queries go through a block of memory lent there. */
struct Remote {
    HANDLE process;
    char* block;
};

static int remoteOpen(struct Remote* r, HWND hwnd) {
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    r->process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
    r->block = r->process ? VirtualAllocEx(r->process, NULL, 4096, MEM_COMMIT, PAGE_READWRITE) : NULL;
    return r->block != NULL;
}

static void remoteClose(struct Remote* r) {
    if (r->block) VirtualFreeEx(r->process, r->block, 0, MEM_RELEASE);
    if (r->process) CloseHandle(r->process);
}

static void putTreeItem(HWND tree, struct Remote* r, HTREEITEM item, int first) {
    /* The item, then its text buffer, in the lent block. */
    TVITEMW query;
    memset(&query, 0, sizeof query);
    query.mask = TVIF_TEXT | TVIF_STATE | TVIF_CHILDREN;
    query.hItem = item;
    query.stateMask = TVIS_SELECTED | TVIS_EXPANDED;
    query.pszText = (wchar_t*)(r->block + 512);
    query.cchTextMax = 1024;
    wchar_t text[1024];
    text[0] = 0;
    SIZE_T done = 0;
    WriteProcessMemory(r->process, r->block, &query, sizeof query, &done);
    if (SendMessageW(tree, TVM_GETITEMW, 0, (LPARAM)r->block)) {
        ReadProcessMemory(r->process, r->block, &query, sizeof query, &done);
        ReadProcessMemory(r->process, r->block + 512, text, sizeof text, &done);
        text[1023] = 0;
    }
    RECT rect;
    memset(&rect, 0, sizeof rect);
    memcpy(&rect, &item, sizeof item); /* the query names the item in the rectangle's place */
    WriteProcessMemory(r->process, r->block + 256, &rect, sizeof rect, &done);
    if (SendMessageW(tree, TVM_GETITEMRECT, TRUE, (LPARAM)(r->block + 256))) {
        ReadProcessMemory(r->process, r->block + 256, &rect, sizeof rect, &done);
        MapWindowPoints(tree, NULL, (POINT*)&rect, 2);
    } else {
        memset(&rect, 0, sizeof rect);
    }
    int depth = 0;
    for (HTREEITEM p = item; (p = (HTREEITEM)SendMessageW(tree, TVM_GETNEXTITEM, TVGN_PARENT, (LPARAM)p));) ++depth;
    putf("%s{\"item\":%lu,\"text\":", first ? "" : ",", (unsigned long)(ULONG_PTR)item);
    putString(text);
    putf(",\"depth\":%d,", depth);
    putRect("rect", rect);
    putf(",\"selected\":%s,\"expanded\":%s,\"children\":%s}", (query.state & TVIS_SELECTED) ? "true" : "false",
         (query.state & TVIS_EXPANDED) ? "true" : "false", query.cChildren ? "true" : "false");
}

static void listTree(HWND tree) {
    struct Remote r = {NULL, NULL};
    if (!remoteOpen(&r, tree)) {
        remoteClose(&r);
        put("{\"error\":\"cannot reach the tree view's process\"}");
        flushLine();
        return;
    }
    put("{\"items\":[");
    int first = 1;
    HTREEITEM item = (HTREEITEM)SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0);
    for (int n = 0; item && n < 500; ++n) {
        putTreeItem(tree, &r, item, first);
        first = 0;
        item = (HTREEITEM)SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXTVISIBLE, (LPARAM)item);
    }
    put("]}");
    remoteClose(&r);
    flushLine();
}

/* Splits "VERB REST" and runs it; the rest is UTF-8. */
static int run(char* line) {
    size_t n = strlen(line);
    while (n && (line[n - 1] == '\n' || line[n - 1] == '\r')) line[--n] = 0;
    char* rest = strchr(line, ' ');
    if (rest) *rest++ = 0;
    else rest = line + n;
    wchar_t wide[2048];
    if (!MultiByteToWideChar(CP_UTF8, 0, rest, -1, wide, 2048)) wide[0] = 0;
    if (strcmp(line, "windows") == 0 || strcmp(line, "full") == 0) {
        full = strcmp(line, "full") == 0;
        listWindows(wide);
    } else if (strcmp(line, "chars") == 0) {
        wchar_t* text = wcschr(wide, L' ');
        HWND hwnd = (HWND)(ULONG_PTR)wcstoul(wide, NULL, 10);
        postChars(hwnd, text ? text + 1 : L"");
    } else if (strcmp(line, "tree") == 0) {
        listTree((HWND)(ULONG_PTR)wcstoul(wide, NULL, 10));
    } else if (strcmp(line, "quit") == 0) {
        return 0;
    } else {
        put("{\"error\":\"unknown command\"}");
        flushLine();
    }
    return 1;
}

int main(int argc, char** argv) {
    static char line[8192];
    if (argc > 1) {
        line[0] = 0;
        for (int i = 1; i < argc; ++i) {
            if (i > 1) strncat(line, " ", sizeof line - strlen(line) - 1);
            strncat(line, argv[i], sizeof line - strlen(line) - 1);
        }
        run(line);
        return 0;
    }
    HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
    size_t length = 0;
    for (;;) {
        char c;
        DWORD got = 0;
        if (!ReadFile(in, &c, 1, &got, NULL) || got == 0) break;
        if (c != '\n') {
            if (length + 1 < sizeof line) line[length++] = c;
            continue;
        }
        line[length] = 0;
        length = 0;
        if (!run(line)) break;
    }
    return 0;
}
