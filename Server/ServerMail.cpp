/*
 * Sends the mails waiting in the store's outbox to an SMTP relay with libcurl. A thread of the
 * mailer's own makes a pass, sleeps and makes the next; a pass reads a batch, skips mails whose
 * retry time has not come and sends the others one by one. A mail leaves the outbox after the
 * relay has taken it or its last attempt has failed, so a crash in between repeats a mail rather
 * than losing it.
 */
#include "Server/ServerMail.h"

#include <curl/curl.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "Server/ServerHttp.h"

namespace {

struct Upload {
    const std::string* text;
    size_t at;
};

// libcurl calls this until it returns 0, which ends the message. With 20000 bytes left and room
// for 16384, the calls return 16384, 3616 and 0.
size_t ReadMessage(char* out, size_t size, size_t n, void* data)
{
    Upload* u = static_cast<Upload*>(data);
    size_t room = size * n, left = u->text->size() - u->at;
    size_t take = left < room ? left : room;
    memcpy(out, u->text->data() + u->at, take);
    u->at += take;
    return take;
}

}  // namespace

std::string ServerMailMessage(const std::string& from, const std::string& reply_to, const std::string& to,
                              const std::string& subject, const std::string& body, long long id, long long unix_time)
{
    char date[64];
    time_t t = static_cast<time_t>(unix_time);
    struct tm tm;
    gmtime_r(&t, &tm);
    strftime(date, sizeof(date), "%a, %d %b %Y %H:%M:%S +0000", &tm);
    size_t at = from.find('@');
    std::string domain = at == std::string::npos ? "localhost" : from.substr(at + 1);
    std::string m = std::string("Date: ") + date + "\r\nFrom: " + from + "\r\n" +
                    (reply_to.empty() ? "" : "Reply-To: " + reply_to + "\r\n") + "To: " + to + "\r\nSubject: " + subject +
                    "\r\nMessage-ID: <" + std::to_string(id) + "." + std::to_string(unix_time) + "@" + domain +
                    ">\r\nMIME-Version: 1.0\r\nContent-Type: text/plain; charset=UTF-8\r\n"
                    "Content-Transfer-Encoding: 8bit\r\n\r\n";
    // SMTP lines end in CR LF: each CR is dropped and one is put before each LF, so "a\nb" and
    // "a\r\nb" come out alike.
    for (char c : body) {
        if (c == '\r') continue;
        if (c == '\n') m += '\r';
        m += c;
    }
    // An empty body adds nothing here, as the blank line after the headers already ends in CR LF.
    if (m.size() < 2 || m.compare(m.size() - 2, 2, "\r\n") != 0) m += "\r\n";
    return m;
}

// The store is kept as a pointer and used by the thread, so it must outlive the mailer.
ServerMailer::ServerMailer(const ServerConfig& config, ServerStore* store, ServerClock clock)
    : config_(config), store_(store), clock_(std::move(clock))
{
}

// Waits for a pass under way to finish its whole batch, since stopping_ is looked at only between
// passes.
ServerMailer::~ServerMailer()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void ServerMailer::Start(double poll_seconds)
{
    // Without a relay no thread starts and mails stay queued; a second call does nothing.
    if (config_.smtp_relay.empty() || thread_.joinable()) return;
    curl_global_init(CURL_GLOBAL_DEFAULT);
    thread_ = std::thread([this, poll_seconds] {
        std::unique_lock<std::mutex> lock(mutex_);
        while (!stopping_) {
            // The pass runs unlocked, so the destructor can set stopping_ meanwhile.
            lock.unlock();
            // An exception leaving the thread's function would end the process.
            try {
                SendDue();
            } catch (const std::exception& e) {
                ServerLog(std::string("mail: the outbox failed: ") + e.what());
            }
            lock.lock();
            wake_.wait_for(lock, std::chrono::duration<double>(poll_seconds), [this] { return stopping_; });
        }
    });
}

// Returns how many mails the relay took. retries_ is used without the mutex, so two threads must
// not run this at once.
int ServerMailer::SendDue()
{
    if (config_.smtp_relay.empty()) return 0;
    std::string error;
    std::vector<ServerStore::QueuedMail> mails = store_->WaitingMail(config_.smtp_batch, &error);
    if (!error.empty()) ServerLog("outbox not read: " + error);
    int sent = 0;
    for (const ServerStore::QueuedMail& mail : mails) {
        auto retry = retries_.find(mail.id);
        // Read anew for each mail, as earlier sends take time; a retry's delay counts from here,
        // before the attempt.
        const double now = clock_.seconds();
        if (retry != retries_.end() && now < retry->second.next) continue;
        std::string why;
        if (Send(mail, &why)) {
            if (!store_->RemoveMail(mail.id, &why))
                ServerLog("mail " + std::to_string(mail.id) + " sent but still in the outbox: " + why);
            retries_.erase(mail.id);
            sent++;
            continue;
        }
        Retry& r = retries_[mail.id];
        r.failures++;
        // With smtp_attempts at 3, two failures each plan a retry and the third drops the mail.
        if (r.failures >= config_.smtp_attempts) {
            ServerLog("mail " + std::to_string(mail.id) + " given up after " + std::to_string(r.failures) + " attempts: " + why);
            std::string ignored;
            store_->RemoveMail(mail.id, &ignored);
            retries_.erase(mail.id);
            continue;
        }
        ServerLog("mail " + std::to_string(mail.id) + " not sent (attempt " + std::to_string(r.failures) + "): " + why);
        // The delay doubles: from 60 seconds it goes 60, 120, 240. The shift stops at 20, which
        // keeps it within a long long however many attempts are allowed.
        r.next = now + config_.smtp_retry_seconds * static_cast<double>(1LL << (r.failures - 1 < 20 ? r.failures - 1 : 20));
    }
    return sent;
}

bool ServerMailer::Send(const ServerStore::QueuedMail& mail, std::string* error)
{
    CURL* curl = curl_easy_init();
    if (!curl) {
        *error = "no transfer handle";
        return false;
    }
    const std::string message = ServerMailMessage(config_.smtp_from, config_.smtp_reply_to, mail.to, mail.subject,
                                                  mail.body, mail.id, static_cast<long long>(time(nullptr)));
    // libcurl keeps only the pointer to upload, so it and message must live until the transfer
    // ends.
    Upload upload{&message, 0};
    const std::string from = "<" + config_.smtp_from + ">", to = "<" + mail.to + ">";
    curl_slist* recipients = curl_slist_append(nullptr, to.c_str());
    curl_easy_setopt(curl, CURLOPT_URL, config_.smtp_relay.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.c_str());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, &ReadMessage);
    curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    // Keeps libcurl from using signals for its timeouts, which is unsafe in a process with several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 10L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, static_cast<long>(config_.smtp_timeout_seconds));
    // The transfer fails if the relay offers no TLS, instead of going on in the clear.
    if (config_.smtp_require_tls) curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    if (!config_.smtp_user.empty()) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, config_.smtp_user.c_str());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, config_.smtp_password.c_str());
    }
    CURLcode rc = curl_easy_perform(curl);
    // libcurl does not copy the recipient list, so it is freed only after the transfer.
    curl_slist_free_all(recipients);
    curl_easy_cleanup(curl);
    if (rc != CURLE_OK) *error = curl_easy_strerror(rc);
    return rc == CURLE_OK;
}
