-- ReadRecords of the world table as the game posts it.
wrk.method = "POST"
wrk.body = "gid=45"
wrk.headers["Content-Type"] = "application/x-www-form-urlencoded"
wrk.headers["User-Agent"] = "ZelSpecAccess"
