// Sends the recommendation outbox through the SMTP relay of the settings
// (libcurl): the oldest mails first and a bounded number a round; a mail
// that fails is tried again after a wait that doubles each time, and after
// the configured number of attempts it is given up, logged and removed.
#pragma once
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "Server/ServerHandlers.h"

class ServerMailer {
public:
    ServerMailer(const ServerConfig& config, ServerStore* store, ServerClock clock);
    ~ServerMailer();
    ServerMailer(const ServerMailer&) = delete;
    ServerMailer& operator=(const ServerMailer&) = delete;

    // Sends the waiting mails whose turn has come; the number sent. Nothing
    // without a relay. A failing database throws ServerStoreError.
    int SendDue();
    // Runs SendDue every poll seconds on a thread of its own until the
    // mailer is destroyed; nothing without a relay.
    void Start(double poll_seconds);

private:
    bool Send(const ServerStore::QueuedMail& mail, std::string* error);

    struct Retry {
        int failures;
        double next;  // on the clock's seconds
    };
    const ServerConfig& config_;
    ServerStore* store_;
    ServerClock clock_;
    std::map<long long, Retry> retries_;  // by mail id
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
};

// The whole message of one mail as sent: headers (a Reply-To only when one
// is given), a blank line, the body, every line ended by CR LF.
std::string ServerMailMessage(const std::string& from, const std::string& reply_to, const std::string& to,
                              const std::string& subject, const std::string& body, long long id, long long unix_time);
