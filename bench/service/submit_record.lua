-- SubmitRecord to the world table as the game posts it, every request a new row.
local n = 0
request = function()
  n = n + 1
  local body = "gid=45&nick=Bench" .. n .. "&city=Kazan&country=1-001&score=" .. (n % 500) ..
               "&R7=W&R8=5.7f&R9=%23&R10=%23*"
  return wrk.format("POST", nil, {["Content-Type"] = "application/x-www-form-urlencoded",
                                   ["User-Agent"] = "ZelSpecAccess"}, body)
end
